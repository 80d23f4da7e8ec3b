#include "text/strings.h"

namespace varnek {

bool PSTR_fr_str(std::size_t count, std::string_view text, std::string& front,
                 std::string_view& rest) {
  if (text.size() < count) return false;
  front.assign(text.substr(0, count));
  rest = text.substr(count);
  return true;
}

std::size_t PSTR_str_l_io(std::string_view text) { return text.size(); }

std::string PSTR_con_iio(std::string_view first, std::string_view second) {
  std::string whole;
  whole.reserve(first.size() + second.size());
  whole.append(first);
  whole.append(second);
  return whole;
}

}  // namespace varnek
