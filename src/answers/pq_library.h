#pragma once

#include <libpq-fe.h>

#include <string>

namespace varnek {

/// The PostgreSQL client library's file, loaded on the first connection: a run
/// that never connects does not pay for mapping and relocating it and the
/// libraries it needs.
inline constexpr const char* kPqLibraryFile = "libpq.so.5";

/// The functions of the PostgreSQL client library that the program calls, each
/// named once here: the list declares the members of PqLibrary, and
/// load_pq_library finds each of them. X(name) is applied to every one.
#define VARNEK_PQ_FUNCTIONS(X) \
  X(PQcancel)              \
  X(PQclear)               \
  X(PQconnectPoll)         \
  X(PQconnectStartParams)  \
  X(PQconninfo)            \
  X(PQconninfoFree)        \
  X(PQconsumeInput)        \
  X(PQerrorMessage)        \
  X(PQfinish)              \
  X(PQflush)               \
  X(PQfname)               \
  X(PQfreeCancel)          \
  X(PQftype)               \
  X(PQgetCancel)           \
  X(PQgetResult)           \
  X(PQgetisnull)           \
  X(PQgetlength)           \
  X(PQgetvalue)            \
  X(PQhost)                \
  X(PQisBusy)              \
  X(PQnfields)             \
  X(PQport)                \
  X(PQresetPoll)           \
  X(PQresetStart)          \
  X(PQresultErrorField)    \
  X(PQresultErrorMessage)  \
  X(PQresultStatus)        \
  X(PQsendQuery)           \
  X(PQsendQueryParams)     \
  X(PQsetNoticeProcessor)  \
  X(PQsetSingleRowMode)    \
  X(PQsetnonblocking)      \
  X(PQsocket)              \
  X(PQstatus)             

/// The functions of VARNEK_PQ_FUNCTIONS, found in the library once it is
/// loaded. Each has the type that <libpq-fe.h> declares, so every call is
/// checked as a direct call would be, and a call of a function not in the list
/// does not compile.
struct PqLibrary {
#define VARNEK_PQ_MEMBER(name) decltype(&::name) name = nullptr;
  VARNEK_PQ_FUNCTIONS(VARNEK_PQ_MEMBER)
#undef VARNEK_PQ_MEMBER
};

/// Loads the shared library `file` (a name the dynamic loader searches for, or
/// a path) and finds every function of PqLibrary in it. Returns true iff all
/// were found; else false with the loader's reason in `error`, and the library
/// is let go again.
bool load_pq_library(const char* file, PqLibrary& into, std::string& error);

/// The client library kPqLibraryFile, loaded by the first call of the process
/// and kept to its end; later calls give the same library, or the same reason
/// in `error` and nothing. Safe to call from several threads.
const PqLibrary* pq_library(std::string& error);

}  // namespace varnek
