#include "web/JpegFailure.h"

namespace web {

namespace {

[[noreturn]] void jumpBack(j_common_ptr info) {
    // The manager is the failure's first member.
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

void sayNothing(j_common_ptr, int) {}
void writeNothing(j_common_ptr) {}

}  // namespace

JpegFailure::JpegFailure() {
    jpeg_std_error(&manager);
    manager.error_exit = jumpBack;
    manager.emit_message = sayNothing;
    manager.output_message = writeNothing;
}

}  // namespace web
