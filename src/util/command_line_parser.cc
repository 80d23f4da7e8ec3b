/*
 * Parses program arguments against a table of option rows and builds the usage and --help texts
 * from the same table. parse_command_line walks the arguments once and hands each option to
 * take_option, which finds its row by long or short name and passes the value to the row's `take`.
 * Other arguments go to `take_operand`, and `check` runs last. help_list lays out the entries that
 * help_entries builds in row order. flag_option's callback captures the caller's bool by
 * reference, so that bool must outlive the row.
 */
#include "util/command_line_parser.h"

#include <algorithm>

namespace varnek {
namespace {

// The row whose long name is `name` or whose short name is `arg`.
const OptionRow* find_row(const CommandLineSyntax& syntax, std::string_view name) {
  for (const OptionRow& row : syntax.options) {
    if (row.name == name || (!row.short_name.empty() && row.short_name == name)) return &row;
  }
  return nullptr;
}

// A lone "-" is not an option, so it falls through to the operands.
bool is_option(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

// Reads the option args[i], moving `i` onto its value when that is the next
// argument.
bool take_option(const CommandLineSyntax& syntax, std::span<const char* const> args, std::size_t& i,
                 std::string& error) {
  std::string_view arg = args[i];
  std::string_view name = arg;
  std::size_t equals = arg.find('=');
  // Only long options are split at "=": "-d=x" is looked up whole as a name, and "--name=" passes
  // an empty value.
  bool attached = arg.starts_with("--") && equals != std::string_view::npos;
  if (attached) name = arg.substr(0, equals);
  const OptionRow* row = find_row(syntax, name);
  // A row found through its short name is refused in the "--name=VALUE" form.
  if (row == nullptr || (attached && name != row->name)) {
    error = "unknown option " + std::string(arg);
    return false;
  }
  if (row->value_name.empty()) {
    if (attached) {
      error = "option " + std::string(name) + " takes no value";
      return false;
    }
    return row->take("", error);
  }
  if (attached) return row->take(arg.substr(equals + 1), error);
  if (i + 1 == args.size()) {
    error = "option " + std::string(arg) + " needs a value";
    return false;
  }
  // The next argument is the value even when it starts with "-" or is "--".
  return row->take(args[++i], error);
}

}  // namespace

bool parse_command_line(const CommandLineSyntax& syntax, std::span<const char* const> args,
                        std::string& error) {
  error.clear();
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // After "--", every argument is an operand, a further "--" included.
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && is_option(arg)) {
      if (!take_option(syntax, args, i, error)) return false;
    } else if (!syntax.take_operand) {
      error = "unexpected argument " + std::string(arg);
      return false;
    } else if (!syntax.take_operand(arg, error)) {
      return false;
    }
  }
  // An empty `check` means nothing more is required.
  return !syntax.check || syntax.check(error);
}

std::string usage_line(std::string_view program, const CommandLineSyntax& syntax) {
  std::vector<std::string> parts;
  for (const OptionRow& row : syntax.options) {
    if (row.value_name.empty()) continue;
    std::string& part = parts.emplace_back("[");
    part += row.name;
    part += ' ';
    part += row.value_name;
    part += ']';
  }
  if (!syntax.operands.empty()) parts.emplace_back(syntax.operands);
  std::string text = "Usage: ";
  text += program;
  // Further lines start under the first part.
  const std::size_t indent = text.size() + 1;
  std::size_t line_start = 0;
  for (const std::string& part : parts) {
    std::size_t column = text.size() - line_start;
    // A break needs column > indent, which holds only once the line already has a part, so an
    // over-wide part never leaves a line empty.
    if (column > indent && column + 1 + part.size() > kUsageWidth) {
      text += '\n';
      line_start = text.size();
      text.append(indent - 1, ' ');
    }
    text += ' ';
    text += part;
  }
  text += '\n';
  return text;
}

std::vector<HelpEntry> help_entries(const CommandLineSyntax& syntax) {
  std::size_t widest_short = 0;
  for (const OptionRow& row : syntax.options) {
    widest_short = std::max(widest_short, row.short_name.size());
  }
  std::vector<HelpEntry> entries;
  for (const OptionRow& row : syntax.options) {
    std::string label(row.short_name);
    // When the widest short name is 2 bytes, a row without one gets four spaces, the width of "-d,
    // "; when no row has a short name, no padding is added.
    label += row.short_name.empty() ? std::string(widest_short == 0 ? 0 : widest_short + 2, ' ')
                                    : std::string(", ");
    label += row.name;
    if (!row.value_name.empty()) {
      label += ' ';
      label += row.value_name;
    }
    entries.push_back({label, row.help});
  }
  return entries;
}

std::string help_list(std::span<const HelpEntry> entries) {
  std::size_t column = 0;
  for (const HelpEntry& entry : entries) column = std::max(column, entry.label.size());
  std::string text;
  for (const HelpEntry& entry : entries) {
    std::string first = "  " + entry.label;
    std::string_view help = entry.help;
    bool on_label_line = true;
    while (true) {
      std::size_t end = help.find('\n');
      std::string_view line = help.substr(0, end);
      // The help starts at column + 4: two spaces of indent, the longest label, then two spaces.
      text += on_label_line ? first + std::string(column + 4 - first.size(), ' ')
                            : std::string(column + 4, ' ');
      text += line;
      text += '\n';
      on_label_line = false;
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
    }
  }
  return text;
}

OptionRow flag_option(std::string_view name, std::string_view short_name, std::string help,
                      bool& flag) {
  return {name, short_name, "", std::move(help), [&flag](std::string_view, std::string&) {
            flag = true;
            return true;
          }};
}

}  // namespace varnek
