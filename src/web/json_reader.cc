/*
 * Reads a JSON text into a JsonValue tree by recursive descent. Reader keeps one cursor, at_, that
 * only moves forward; read_value picks a reader by the next byte, and arrays and objects call back
 * into it for their members, carrying the nesting depth. Each step returns false at the first
 * error, and fail keeps only that first message, stamped with the cursor's byte offset. parse_json
 * resets the value, runs a Reader and hands back either the tree or that message.
 */
#include "web/json_reader.h"

#include <algorithm>

#include "text/utf8.h"

namespace varnek::web {
namespace {

// A recursive-descent reader. Every step returns false once an error has been
// noted; the first error noted is the one reported.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The value must fill the whole text apart from white space: "1 2" reads 1, skips the space and
  // fails at byte 2.
  bool document(JsonValue& value) {
    skip_space();
    if (!read_value(value, 0)) return false;
    skip_space();
    return at_ == text_.size() || fail("unexpected text after the value");
  }

  const std::string& error() const { return error_; }

 private:
  // Once a message is kept, later failures leave it alone, so the byte reported is where reading
  // first went wrong.
  bool fail(std::string_view what) {
    if (error_.empty()) error_ = "byte " + std::to_string(at_) + ": " + std::string(what);
    return false;
  }

  bool at_end() const { return at_ >= text_.size(); }
  // At the end peek gives '\0', which no reader accepts, so an empty or cut-off text ends in an
  // error instead of reading past the end; a NUL byte inside the text is refused the same way.
  char peek() const { return at_end() ? '\0' : text_[at_]; }

  void skip_space() {
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
      ++at_;
    }
  }

  bool expect(char c) {
    if (peek() != c || at_end()) return fail(std::string("expected '") + c + "'");
    ++at_;
    return true;
  }

  // Only arrays and objects deepen the nesting, and the outermost array is depth 1. Any other
  // byte, the end included, is tried as a number, which is how "", "+1" and "NaN" fail with "not a
  // JSON value".
  bool read_value(JsonValue& value, std::size_t depth) {
    switch (peek()) {
      case '{':
        return read_object(value, depth + 1);
      case '[':
        return read_array(value, depth + 1);
      case '"':
        value.kind = JsonValue::Kind::kString;
        return read_string(value.text);
      case 't':
        return read_literal(value, "true", JsonValue::Kind::kBool);
      case 'f':
        return read_literal(value, "false", JsonValue::Kind::kBool);
      case 'n':
        return read_literal(value, "null", JsonValue::Kind::kNull);
      default:
        return read_number(value);
    }
  }

  bool read_literal(JsonValue& value, std::string_view word, JsonValue::Kind kind) {
    if (text_.substr(at_, word.size()) != word) return fail("not a JSON value");
    at_ += word.size();
    value.kind = kind;
    value.text = word;
    return true;
  }

  bool read_digits() {
    std::size_t start = at_;
    while (peek() >= '0' && peek() <= '9' && !at_end()) ++at_;
    return at_ > start || fail("expected a digit");
  }

  // The grammar is an optional minus, then a lone 0 or a digit 1 to 9 with more digits. "01" reads
  // only the 0 and leaves "1" for document to refuse, and "1e" fails for want of an exponent
  // digit.
  bool read_number(JsonValue& value) {
    std::size_t start = at_;
    if (peek() == '-') ++at_;
    if (peek() == '0' && !at_end()) {
      ++at_;
    } else if (!(peek() >= '1' && peek() <= '9') || !read_digits()) {
      return fail("not a JSON value");
    }
    // The comma operator steps over the point before the fraction's digits are required, so "1."
    // fails in read_digits.
    if (peek() == '.' && (++at_, !read_digits())) return false;
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!read_digits()) return false;
    }
    value.kind = JsonValue::Kind::kNumber;
    value.text = text_.substr(start, at_ - start);
    return true;
  }

  bool read_hex4(unsigned& code) {
    if (text_.size() - at_ < 4) return fail("short \\u escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[at_++];
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return fail("bad hex digit in \\u escape");
      code = code * 16 + static_cast<unsigned>(digit);
    }
    return true;
  }

  static void append_utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // A \u escape, with the second half of a surrogate pair when it is one.
  bool read_unicode_escape(std::string& out) {
    unsigned code = 0;
    if (!read_hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return fail("lone low surrogate");
    if (code >= 0xD800 && code <= 0xDBFF) {
      unsigned low = 0;
      if (text_.substr(at_, 2) != "\\u") return fail("lone high surrogate");
      at_ += 2;
      if (!read_hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return fail("lone high surrogate");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(out, code);
    return true;
  }

  bool read_escape(std::string& out) {
    char c = peek();
    if (at_end()) return fail("unterminated string");
    ++at_;
    switch (c) {
      case '"':
        out += '"';
        return true;
      case '\\':
        out += '\\';
        return true;
      case '/':
        out += '/';
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        return read_unicode_escape(out);
      default:
        // Stepping back puts the error's byte on the escape letter itself, so "\x" is reported at
        // the x.
        --at_;
        return fail("bad escape");
    }
  }

  bool read_string(std::string& out) {
    if (!expect('"')) return false;
    out.clear();
    for (;;) {
      if (at_end()) return fail("unterminated string");
      char c = text_[at_];
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c == '\\') {
        ++at_;
        if (!read_escape(out)) return false;
        continue;
      }
      // Raw bytes below 0x20, such as a tab, must be escaped in JSON. Other bytes are copied one
      // whole UTF-8 sequence at a time, and a length of 0 is taken as a malformed sequence.
      if (static_cast<unsigned char>(c) < 0x20) return fail("control byte in a string");
      std::size_t length = utf8_sequence_length(text_.substr(at_));
      if (length == 0) return fail("not UTF-8");
      out.append(text_.substr(at_, length));
      at_ += length;
    }
  }

  bool read_array(JsonValue& value, std::size_t depth) {
    if (depth > kMaxJsonDepth) return fail("nested too deeply");
    value.kind = JsonValue::Kind::kArray;
    ++at_;
    skip_space();
    if (peek() == ']' && !at_end()) {
      ++at_;
      return true;
    }
    for (;;) {
      skip_space();
      value.items.emplace_back();
      if (!read_value(value.items.back(), depth)) return false;
      skip_space();
      if (peek() == ']' && !at_end()) break;
      // After "1," the loop reads another value, so a trailing comma meets ']' in read_value and
      // fails as "not a JSON value".
      if (!expect(',')) return false;
    }
    ++at_;
    return true;
  }

  bool read_object(JsonValue& value, std::size_t depth) {
    if (depth > kMaxJsonDepth) return fail("nested too deeply");
    value.kind = JsonValue::Kind::kObject;
    ++at_;
    skip_space();
    if (peek() == '}' && !at_end()) {
      ++at_;
      return true;
    }
    for (;;) {
      skip_space();
      std::string name;
      if (peek() != '"' || at_end()) return fail("expected a member name");
      if (!read_string(name)) return false;
      // Refusing a repeated name keeps the names unique, so member's first match is the only one.
      // The error's byte lies just past the repeated name's closing quote.
      if (std::find(value.names.begin(), value.names.end(), name) != value.names.end()) {
        return fail("duplicate member name");
      }
      skip_space();
      if (!expect(':')) return false;
      skip_space();
      value.names.push_back(std::move(name));
      value.items.emplace_back();
      if (!read_value(value.items.back(), depth)) return false;
      skip_space();
      if (peek() == '}' && !at_end()) break;
      if (!expect(',')) return false;
    }
    ++at_;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

const JsonValue* JsonValue::member(std::string_view name) const {
  if (kind != Kind::kObject) return nullptr;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return &items[i];
  }
  return nullptr;
}

bool parse_json(std::string_view text, JsonValue& value, std::string& error) {
  Reader reader(text);
  // Clearing value first keeps members from an earlier use out of the result; error is written
  // only on failure.
  value = JsonValue{};
  if (reader.document(value)) return true;
  error = reader.error();
  return false;
}

}  // namespace varnek::web
