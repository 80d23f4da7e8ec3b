#include "frontend/batch_keys.h"

namespace varnek {

Key BatchKeys::next_key() {
  for (;;) {
    while (input_.empty()) {
      if (input_.ended()) return kInputEnded;
      input_.fill(-1);
    }
    unsigned char byte = input_.take();
    bool after_return = after_return_;
    after_return_ = byte == '\r';
    if (byte == '\n' && after_return) continue;
    if (byte == '\n' || byte == '\r') return kEnter;
    return byte;
  }
}

}  // namespace varnek
