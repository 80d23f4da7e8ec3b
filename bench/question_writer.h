#pragma once

// Question lines that all translate with the shipped sample fact file, no two
// alike: many shapes (subject and object conditions, "and", "or" and "with",
// prepositions, named and default columns, the three phrases), with random
// values. One value of each line spells the line's number, so no line repeats
// and no cache of answers can stand in for translating. Deterministic for a
// given seed. Used by generate_questions and by the tests that need many
// classic questions.
#include <random>
#include <string>
#include <string_view>

namespace varnek::bench {

/// The random draws of generated questions, and their values: words no
/// vocabulary holds, numbers, and a value that spells a line's number.
class ValueDraws {
 public:
  explicit ValueDraws(unsigned seed) : random_(seed) {}

 protected:
  std::size_t draw(std::size_t n) { return random_() % n; }

  // "z" and 1 to 6 lowercase letters: no word of the sample's vocabulary
  // begins with z, so a value is never read as a keyword or a table.
  std::string word() {
    std::string w(2 + draw(6), 'z');
    for (std::size_t i = 1; i < w.size(); ++i) w[i] = static_cast<char>('a' + draw(26));
    return w;
  }

  std::string number() { return std::to_string(random_() % 100000); }

  // "u" and the line number in base 26: a value no other line has (no
  // vocabulary word begins with u either).
  static std::string unique_word(long n) {
    std::string w = "u";
    do {
      w += static_cast<char>('a' + n % 26);
      n /= 26;
    } while (n > 0);
    return w;
  }

 private:
  std::mt19937 random_;
};

inline constexpr std::string_view kPhrases[] = {"Which", "How much", "In which"};

/// Writes the question of each line number, one after another.
class QuestionWriter : private ValueDraws {
 public:
  explicit QuestionWriter(unsigned seed) : ValueDraws(seed) {}

  // The question of line `n`; it fits the 79 bytes a line may hold.
  std::string question(long n) {
    for (;;) {
      std::string q(kPhrases[draw(3)]);
      q += ' ';
      q += body(unique_word(n));
      q += '?';
      if (q.size() <= 79) return q;
    }
  }

 private:
  std::string shop_subject(const std::string& v) {
    switch (draw(5)) {
      case 0:
        return "shops";
      case 1:
        return "shops " + v;
      case 2:
        return "shops with name " + v;
      case 3:
        return "shops with INN " + number() + " or name " + v;
      default:
        return "shops " + v + " or " + word();
    }
  }

  std::string goods_object(const std::string& v) {
    switch (draw(7)) {
      case 0:
        return "good " + v;
      case 1:
        return "goods with vendor " + v;
      case 2:
        return "good " + v + " with price " + number();
      case 3:
        return "good " + v + " or " + word();
      case 4:
        return "good " + v + " and goods with vendor " + word();
      case 5:
        return "good " + v + " with volume " + number() + " or " + word() + " with price " +
               number();
      default:
        return "goods with price " + number() + " or vendor " + v;
    }
  }

  std::string shop_object(const std::string& v) {
    switch (draw(4)) {
      case 0:
        return "shop " + v;
      case 1:
        return "shops with INN " + number() + " or name " + v;
      case 2:
        return "shop " + v + " or " + word();
      default:
        return "shops with name " + v;
    }
  }

  // The words after the phrase, with `v` among the values.
  std::string body(const std::string& v) {
    switch (draw(6)) {
      case 0:
        return shop_subject(word()) + " has " + goods_object(v);
      case 1:
        return "shops sells " + goods_object(v);
      case 2:
        return "goods with vendor " + word() + " are in " + shop_object(v);
      case 3:
        return "goods " + v + " is in " + shop_object(word());
      case 4:
        return "factorys supply for " + shop_object(v);
      default:
        return "peoples sells " + goods_object(v);
    }
  }
};

}  // namespace varnek::bench
