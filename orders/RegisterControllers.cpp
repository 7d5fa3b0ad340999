#include "orders/RegisterControllers.h"

namespace orders {

void registerControllers() {
    // Orders has no screen yet: order submission, payment and the order lists come with their
    // own work, one row each here.
}

}  // namespace orders
