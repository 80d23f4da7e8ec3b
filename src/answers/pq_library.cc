#include "answers/pq_library.h"

#include <dlfcn.h>

namespace varnek {
namespace {

// The loader's latest reason; it keeps one per thread.
std::string loader_error() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown error";
}

// Finds the function `name` in `library` and keeps it, with the type that the
// header declares, in `function`.
template <typename Function>
bool find(void* library, const char* name, Function& function, std::string& error) {
  void* address = dlsym(library, name);
  if (address == nullptr) {
    error = loader_error();
    return false;
  }
  function = reinterpret_cast<Function>(address);
  return true;
}

struct LoadedLibrary {
  PqLibrary functions;
  bool loaded = false;
  std::string error;
};

}  // namespace

bool load_pq_library(const char* file, PqLibrary& into, std::string& error) {
  // Every function is resolved now, so that a library that lacks one fails
  // here and not in the middle of a statement; its own symbols stay out of the
  // program's way.
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    error = loader_error();
    return false;
  }
  PqLibrary found;
  // Each function is named once, so the symbol looked up and the member it
  // fills cannot disagree.
#define VARNEK_FIND(name) find(library, #name, found.name, error)
  bool all =
      VARNEK_FIND(PQcancel) && VARNEK_FIND(PQclear) && VARNEK_FIND(PQconnectPoll) &&
      VARNEK_FIND(PQconnectStartParams) && VARNEK_FIND(PQconninfo) && VARNEK_FIND(PQconninfoFree) &&
      VARNEK_FIND(PQconsumeInput) && VARNEK_FIND(PQerrorMessage) && VARNEK_FIND(PQfinish) &&
      VARNEK_FIND(PQflush) && VARNEK_FIND(PQfname) && VARNEK_FIND(PQfreeCancel) &&
      VARNEK_FIND(PQftype) && VARNEK_FIND(PQgetCancel) && VARNEK_FIND(PQgetResult) &&
      VARNEK_FIND(PQgetisnull) && VARNEK_FIND(PQgetlength) && VARNEK_FIND(PQgetvalue) &&
      VARNEK_FIND(PQhost) && VARNEK_FIND(PQisBusy) && VARNEK_FIND(PQnfields) &&
      VARNEK_FIND(PQport) && VARNEK_FIND(PQresetPoll) && VARNEK_FIND(PQresetStart) &&
      VARNEK_FIND(PQresultErrorField) && VARNEK_FIND(PQresultErrorMessage) &&
      VARNEK_FIND(PQresultStatus) && VARNEK_FIND(PQsendQuery) && VARNEK_FIND(PQsendQueryParams) &&
      VARNEK_FIND(PQsetNoticeProcessor) && VARNEK_FIND(PQsetSingleRowMode) &&
      VARNEK_FIND(PQsetnonblocking) && VARNEK_FIND(PQsocket) && VARNEK_FIND(PQstatus);
#undef VARNEK_FIND
  if (!all) {
    dlclose(library);
    return false;
  }
  into = found;
  return true;
}

const PqLibrary* pq_library(std::string& error) {
  // The first caller loads it; one that failed fails alike for the rest of the
  // run, as a library missing at start would have.
  static const LoadedLibrary library = [] {
    LoadedLibrary loading;
    loading.loaded = load_pq_library(kPqLibraryFile, loading.functions, loading.error);
    return loading;
  }();
  if (!library.loaded) {
    error = library.error;
    return nullptr;
  }
  return &library.functions;
}

}  // namespace varnek
