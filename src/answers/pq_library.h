#pragma once

#include <libpq-fe.h>

#include <string>

namespace varnek {

/// The PostgreSQL client library's file, loaded on the first connection: a run
/// that never connects does not pay for mapping and relocating it and the
/// libraries it needs.
inline constexpr const char* kPqLibraryFile = "libpq.so.5";

/// The functions of the PostgreSQL client library that the program calls, found
/// in the library once it is loaded. Each has the type that <libpq-fe.h>
/// declares, so every call is checked as a direct call would be.
struct PqLibrary {
  decltype(&::PQcancel) PQcancel = nullptr;
  decltype(&::PQclear) PQclear = nullptr;
  decltype(&::PQconnectPoll) PQconnectPoll = nullptr;
  decltype(&::PQconnectStartParams) PQconnectStartParams = nullptr;
  decltype(&::PQconninfo) PQconninfo = nullptr;
  decltype(&::PQconninfoFree) PQconninfoFree = nullptr;
  decltype(&::PQconsumeInput) PQconsumeInput = nullptr;
  decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
  decltype(&::PQfinish) PQfinish = nullptr;
  decltype(&::PQflush) PQflush = nullptr;
  decltype(&::PQfname) PQfname = nullptr;
  decltype(&::PQfreeCancel) PQfreeCancel = nullptr;
  decltype(&::PQftype) PQftype = nullptr;
  decltype(&::PQgetCancel) PQgetCancel = nullptr;
  decltype(&::PQgetResult) PQgetResult = nullptr;
  decltype(&::PQgetisnull) PQgetisnull = nullptr;
  decltype(&::PQgetlength) PQgetlength = nullptr;
  decltype(&::PQgetvalue) PQgetvalue = nullptr;
  decltype(&::PQhost) PQhost = nullptr;
  decltype(&::PQisBusy) PQisBusy = nullptr;
  decltype(&::PQnfields) PQnfields = nullptr;
  decltype(&::PQport) PQport = nullptr;
  decltype(&::PQresetPoll) PQresetPoll = nullptr;
  decltype(&::PQresetStart) PQresetStart = nullptr;
  decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
  decltype(&::PQresultErrorMessage) PQresultErrorMessage = nullptr;
  decltype(&::PQresultStatus) PQresultStatus = nullptr;
  decltype(&::PQsendQuery) PQsendQuery = nullptr;
  decltype(&::PQsendQueryParams) PQsendQueryParams = nullptr;
  decltype(&::PQsetNoticeProcessor) PQsetNoticeProcessor = nullptr;
  decltype(&::PQsetSingleRowMode) PQsetSingleRowMode = nullptr;
  decltype(&::PQsetnonblocking) PQsetnonblocking = nullptr;
  decltype(&::PQsocket) PQsocket = nullptr;
  decltype(&::PQstatus) PQstatus = nullptr;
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
