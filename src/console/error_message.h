#pragma once

#include <string>

#include "console/message_catalogue.h"
#include "console/run_error.h"

namespace varnek {

/// The message text of error `number`, made from what the catalogue lookup gave.
/// `code` is the system's error code for an error from a system call, the
/// exception code for error 1050, else 0.
/// - Text found: the text; for 1050 a blank and the code in hexadecimal follow; for
///   7000 itself a blank, the code and, when the system describes it, a blank and
///   the description.
/// - No text: the number and " No error messages"; from 7000 up with a code,
///   " Native OS error ", a blank, the code and the description as above.
/// - Catalogue not opened or not read: the number; for 1050 " Exception with code "
///   and the code in hexadecimal; from 7000 up with a code " Native OS error ", the
///   code and the description; then " (", the path, " can not be opened" or
///   " can not be read", and ")".
/// - Out of memory: the number and " (+ memory overflow)".
std::string compose_error_message(int number, int code, const CatalogueLookup& lookup);

/// Finds the message text of error `number` in `catalogue` (see
/// compose_error_message for `code` and the fallbacks).
std::string ERR_GetSysErrorMsg(const MessageCatalogue& catalogue, int number, int code);

/// The message text of `error`: ERR_GetSysErrorMsg of its number and code, except
/// for a failed system call on anything but the fact file. The catalogue's texts
/// of single system errors speak of the fact file; such an error gets the
/// catalogue's general text of error 7000 followed by a blank, the system's code
/// and its description. The fallbacks without a text keep the error's own number.
std::string error_message(const MessageCatalogue& catalogue, const RunError& error);

}  // namespace varnek
