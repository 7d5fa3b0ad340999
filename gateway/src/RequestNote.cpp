#include "RequestNote.h"

namespace gateway {

namespace {
// A request runs start to end on one worker thread.
thread_local RequestNote note;
}  // namespace

RequestNote& RequestNote::current() {
    return note;
}

void RequestNote::begin(int socket, const std::string& remote) {
    note = RequestNote{};
    note.socket = socket;
    note.remote = remote;
}

}  // namespace gateway
