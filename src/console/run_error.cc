#include "console/run_error.h"

namespace varnek {
namespace {

// The call site recorded last. One per thread: a thread that translates
// questions beside others records and reports its own call sites.
thread_local CallSite current_site;

}  // namespace

void RUN_Cursor(const char* module, int pos) { current_site = CallSite{module, pos}; }

CallSite RUN_CurrentCursor() { return current_site; }

void RUN_Error(int number) { throw RunError(number, current_site, 0); }

int os_error_number(int system_code) { return system_code < 1000 ? kErrOs + system_code : kErrOs; }

void RUN_OsError(int system_code, std::string_view fact_file) {
  throw RunError(os_error_number(system_code), current_site, system_code, std::string(fact_file));
}

int exit_status_for_error(int number) {
  int low = number & 0xFF;
  return low == 0 ? 255 : low;
}

}  // namespace varnek
