/*
 * Hands out the one booking state, made on its first call.
 */
#include "core/cache/BookStationShareData.h"

BookStationShareData& BookStationShareData::shareInstance() {
    static BookStationShareData instance;
    return instance;
}
