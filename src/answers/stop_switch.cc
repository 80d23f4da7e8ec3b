#include "answers/stop_switch.h"

#include <fcntl.h>
#include <unistd.h>

namespace varnek {

StopSwitch::StopSwitch() {
  if (pipe2(ends_, O_CLOEXEC | O_NONBLOCK) != 0) ends_[0] = ends_[1] = -1;
}

StopSwitch::~StopSwitch() {
  for (int end : ends_) {
    if (end >= 0) close(end);
  }
}

void StopSwitch::pull() {
  // The byte is never read: the pipe stays readable. A full pipe is pulled
  // already.
  if (ends_[1] >= 0) [[maybe_unused]]
    ssize_t ignored = write(ends_[1], "", 1);
}

}  // namespace varnek
