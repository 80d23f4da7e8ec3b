#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "kb/word.h"

namespace varnek {

/// A table reference: a handle on a cell owned by a Trail. Copying the handle
/// shares the cell.
struct TableRef {
  std::uint32_t cell = 0;
};

/// The cells of one question's table references together with the change
/// record that undoes their bindings when the search goes back. Cells live in
/// storage that is emptied in one step when the question is done.
///
/// A cell is changed only by linking an unset end cell to another cell; every
/// such change is recorded, and undo_to() unlinks the changes made since a
/// mark, newest first. Keeping changes (the commit) needs no call at all.
///
/// Names: a cell holds its name as a Word, so that lookups in the knowledge
/// base go by the name's number. A name given as a Word is not copied: its
/// text must stay valid until reset() (the knowledge base's names and the
/// question's words do). A name given as plain text is copied into the cell
/// and has no number (kNoName). Numbers are those of the one knowledge base
/// the question is searched in, so equal numbers are equal names.
///
/// Lifetimes: the name a cell holds never changes, and its text never moves
/// (a copy stays where it was made), so a name returned by name() (and any
/// view of it) stays valid while references are added, matched and undone,
/// until reset().
///
/// Unset references: the program's own questions never make one; every table
/// reference of a question is made set, from a table word or a stored fact.
/// The unset and link paths are kept all the same, because the equality of
/// join records is defined for both kinds and reading an unset name is
/// run-time error 1040 (so is a knowledge-base lookup by an unset table): a
/// stage that leaves a table open gets that defined behaviour, not an
/// accident. Only the tests make unset references today, to pin that
/// behaviour down.
class Trail {
 public:
  Trail() = default;
  Trail(const Trail&) = delete;
  Trail& operator=(const Trail&) = delete;

  /// A fresh unset reference, linked to nothing.
  TableRef new_unset();

  /// A fresh reference holding its own copy of `name`.
  TableRef new_set(std::string_view name);

  /// A fresh reference holding `name` (not copied, see Names above).
  TableRef new_set(Word name);

  /// True iff the end of the reference's chain holds a name.
  bool is_set(TableRef ref) const { return cells_[end_of(ref)].set; }

  /// Gives the unset end of the reference's chain a fresh cell holding `name`.
  /// REQUIRES: !is_set(ref).
  void set(TableRef ref, std::string_view name);

  /// Matches two references: links an unset end to the other side, or compares
  /// two set names byte for byte. Returns true iff they match.
  bool match(TableRef x, TableRef y);

  /// Matches a reference with a table name from a stored fact: an unset end is
  /// set to a copy of the name; a set one must hold exactly that name.
  bool match_name(TableRef ref, std::string_view name);

  /// As above with a name and its number (not copied, see Names above).
  bool match_name(TableRef ref, Word name);

  /// The name held at the end of the reference's chain, valid until reset().
  /// Raises run-time error 1040 when that cell is unset.
  std::string_view name(TableRef ref) const { return word(ref).text; }

  /// The name and number held at the end of the reference's chain; the number
  /// is kNoName for a name that was given as plain text. Raises run-time error
  /// 1040 when that cell is unset.
  Word word(TableRef ref) const {
    const Cell& end = cells_[end_of(ref)];
    if (!end.set) raise_unset();
    return end.name;
  }

  /// The current position of the change record.
  std::size_t mark() const { return changes_.size(); }

  /// Undoes, newest first, every change recorded since `mark`.
  void undo_to(std::size_t mark) {
    while (changes_.size() > mark) {
      cells_[changes_.back()].link = kNoLink;
      changes_.pop_back();
    }
  }

  /// Forgets every cell and change, keeping the storage for the next question.
  /// Every reference handed out before is invalid afterwards.
  void reset();

 private:
  // One cell: set (holds a name, possibly ""), or unset, in which case it may
  // be linked to another cell and reads as that one.
  struct Cell {
    bool set = false;
    std::uint32_t link = kNoLink;
    Word name;
  };
  static constexpr std::uint32_t kNoLink = 0xFFFFFFFF;

  std::uint32_t end_of(TableRef ref) const {
    std::uint32_t cell = ref.cell;
    while (cells_[cell].link != kNoLink) cell = cells_[cell].link;
    return cell;
  }
  [[noreturn]] static void raise_unset();
  std::uint32_t add_cell(bool set, Word name);
  std::uint32_t add_copied_cell(std::string_view name);
  void link(std::uint32_t from, std::uint32_t to);

  std::vector<Cell> cells_;
  // The copies of names given as plain text. A deque, so that adding a copy
  // never moves the others: names handed out stay put.
  std::deque<std::string> copies_;
  std::size_t copies_used_ = 0;  // copies_[0, copies_used_) are this question's
  std::vector<std::uint32_t> changes_;
};

}  // namespace varnek
