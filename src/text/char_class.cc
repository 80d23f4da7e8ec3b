#include "text/char_class.h"

namespace varnek {

void CH_Init() {}

}  // namespace varnek
