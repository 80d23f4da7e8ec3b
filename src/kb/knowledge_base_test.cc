/*
 * Checks `KnowledgeBase` through fact files built by `support::kb_from_facts`. The tests cover
 * question-prefix matching, exact word tests, lookups by column, default column and bind made
 * through a `Trail`, the run-time error for an unset table reference, duplicate facts, and
 * aliases. Most tests share one store of shops and goods, while the phrase and alias tests build
 * their own.
 */
#include "kb/knowledge_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/run_error.h"
#include "support/kb_fixture.h"

namespace varnek {
namespace {

// A small store with two-word phrases, a word that is both preposition and
// alliance, and one join fact.
constexpr std::string_view kFacts =
    "question(\"In which\")\n"
    "question(\"Which\")\n"
    "question(\"How much\")\n"
    "preposition(\"in\")\n"
    "preposition(\"with\")\n"
    "qsign(\"?\")\n"
    "verb(\"has\")\n"
    "alliance(\"and\")\n"
    "alliance(\"with\")\n"
    "table(\"shops\")\n"
    "table(\"goods\")\n"
    "column(\"shops\",\"name\")\n"
    "column(\"goods\",\"name\")\n"
    "column(\"goods\",\"vendor\")\n"
    "column(\"goods\",\"price\")\n"
    "default_column(\"shops\",\"name\")\n"
    "default_column(\"goods\",\"name\")\n"
    "bind(\"goods\",\"shop\",\"shops\",\"name\")\n"
    "table(\"goods\")\n";

class KnowledgeBaseTest : public ::testing::Test {
 protected:
  KnowledgeBase kb_ = support::kb_from_facts(kFacts);
  Trail trail_;
};

TEST(KnowledgeBasePhraseTest, TheFirstPhraseInFileOrderThatTheTextBeginsWith) {
  // The phrases include an empty one, a duplicate "In", and "In" ahead of "In which", so the
  // winner is decided by file order rather than by length.
  KnowledgeBase kb = support::kb_from_facts(
      "question(\"\")\nquestion(\"In\")\nquestion(\"In which\")\nquestion(\"Which\")\n"
      "question(\"In\")\nquestion(\"How much\")\nquestion(\"Which one\")\n");
  const struct {
    const char* text;
    const char* phrase;  // nullptr: none
  } cases[] = {{"In which shops", "In"}, {"Which", "Which"},          {"Whichever", "Which"},
               {"Which one", "Which"},   {"How much is", "How much"}, {"How muc", nullptr},
               {"Whic", nullptr},        {"which", nullptr},          {"", nullptr},
               {" In", nullptr}};
  for (const auto& c : cases) {
    Word word;
    ASSERT_EQ(kb.question_prefix(c.text, word), c.phrase != nullptr) << c.text;
    if (c.phrase) {
      EXPECT_EQ(word.text, c.phrase) << c.text;
      // The word is the front of the text, numbered as the phrase.
      EXPECT_EQ(word.text.data(), std::string_view(c.text).data()) << c.text;
      EXPECT_EQ(word, kb.word(c.phrase)) << c.text;
      EXPECT_NE(word.id, kNoName) << c.text;
    }
  }
  // The stored sequence keeps the empty phrase and both copies of "In", even though the prefix
  // index skips or merges them.
  EXPECT_EQ(
      kb.words(FactKind::kQuestion),
      (std::vector<std::string>{"", "In", "In which", "Which", "In", "How much", "Which one"}));
}

TEST_F(KnowledgeBaseTest, TestsCompareWholeWordsExactly) {
  EXPECT_TRUE(kb_.is_question(kb_.word("Which")));
  // Case and trailing spaces count, because a word is looked up by its exact bytes.
  EXPECT_FALSE(kb_.is_question(kb_.word("which")));
  EXPECT_FALSE(kb_.is_question(kb_.word("Which ")));
  // "with" is both a preposition and an alliance, so one name carries two kind bits.
  EXPECT_TRUE(kb_.is_preposition(kb_.word("with")));
  EXPECT_TRUE(kb_.is_alliance(kb_.word("with")));
  EXPECT_TRUE(kb_.is_qsign(kb_.word("?")));
  EXPECT_TRUE(kb_.is_verb(kb_.word("has")));
  EXPECT_FALSE(kb_.is_verb(kb_.word("is")));
}

TEST_F(KnowledgeBaseTest, TablesOfAColumnAreFreshSetReferences) {
  std::vector<std::string> seen;
  // The continuation always declines, so the walk visits every `column` fact named "name", in file
  // order.
  kb_.tables_of_column(trail_, kb_.word("name"), [&](TableRef table) {
    seen.emplace_back(trail_.name(table));
    return false;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"shops", "goods"}));
  seen.clear();
  kb_.tables_of_column(trail_, kb_.word("vendor"), [&](TableRef table) {
    seen.emplace_back(trail_.name(table));
    return false;
  });
  EXPECT_EQ(seen, std::vector<std::string>{"goods"});
}

TEST_F(KnowledgeBaseTest, ColumnCheckOffersTheColumnOfTheGivenTableOnly) {
  int offered = 0;
  auto count = [&] {
    ++offered;
    return false;
  };
  EXPECT_FALSE(kb_.check_column(trail_, trail_.new_set("goods"), kb_.word("price"), count));
  // goods has exactly one price column, so one offer is made.
  EXPECT_EQ(offered, 1);
  // shops has no price column, and "colour" names no fact at all, so the count stays at 1.
  EXPECT_FALSE(kb_.check_column(trail_, trail_.new_set("shops"), kb_.word("price"), count));
  EXPECT_FALSE(kb_.check_column(trail_, trail_.new_set("goods"), kb_.word("colour"), count));
  EXPECT_EQ(offered, 1);
  EXPECT_TRUE(
      kb_.check_column(trail_, trail_.new_set("goods"), kb_.word("price"), [] { return true; }));
}

TEST_F(KnowledgeBaseTest, DefaultColumnsOfATable) {
  std::vector<std::string> seen;
  kb_.default_columns(trail_, trail_.new_set("goods"), [&](std::string_view column) {
    seen.emplace_back(column);
    return false;
  });
  EXPECT_EQ(seen, std::vector<std::string>{"name"});
}

// The lookups by table go by the table's name: one given an unset reference
// has no name to go by, and reading it is the run-time error of an unset name.
TEST_F(KnowledgeBaseTest, ALookupByAnUnsetTableIsARunTimeError) {
  // In `binds_between` the unset reference is the second table, because that one is read first to
  // pick the chain.
  const std::function<void(TableRef)> kLookups[] = {
      [&](TableRef t) { kb_.match_table(trail_, t, [] { return true; }); },
      [&](TableRef t) { kb_.check_column(trail_, t, kb_.word("price"), [] { return true; }); },
      [&](TableRef t) { kb_.default_columns(trail_, t, [](std::string_view) { return true; }); },
      [&](TableRef t) {
        kb_.binds_between(trail_, trail_.new_set("goods"), t, [](auto, auto) { return true; });
      },
      [&](TableRef t) { kb_.binds_from(trail_, t, [](auto, auto, auto) { return true; }); },
      [&](TableRef t) { kb_.binds_to(trail_, t, [](auto, auto, auto) { return true; }); },
  };
  for (std::size_t i = 0; i < std::size(kLookups); ++i) {
    SCOPED_TRACE(i);
    try {
      kLookups[i](trail_.new_unset());
      ADD_FAILURE() << "no error raised";
    } catch (const RunError& error) {
      // 1040 is the error of reading an unset name, as the header states.
      EXPECT_EQ(error.number(), 1040);
    }
  }
}

TEST_F(KnowledgeBaseTest, BindLookupsFollowTheFactsOrientation) {
  TableRef goods = trail_.new_set("goods");
  TableRef shops = trail_.new_set("shops");
  std::string found;
  EXPECT_TRUE(
      kb_.binds_between(trail_, goods, shops, [&](std::string_view c1, std::string_view c2) {
        found = std::string(c1) + "=" + std::string(c2);
        return true;
      }));
  EXPECT_EQ(found, "shop=name");
  // The only `bind` fact runs from goods to shops, so reversing the two tables finds nothing.
  EXPECT_FALSE(kb_.binds_between(trail_, shops, goods, [](auto, auto) { return true; }));

  EXPECT_TRUE(
      kb_.binds_to(trail_, shops, [&](TableRef t1, std::string_view c1, std::string_view c2) {
        found = std::string(trail_.name(t1)) + "." + std::string(c1) + "=" + std::string(c2);
        return true;
      }));
  EXPECT_EQ(found, "goods.shop=name");
  // shops is never the first table of a `bind` fact.
  EXPECT_FALSE(kb_.binds_from(trail_, shops, [](auto, TableRef, auto) { return true; }));
}

TEST_F(KnowledgeBaseTest, EmptyNameMatchesNoFactAndDuplicatesAreOfferedTwice) {
  // No fact names the empty name as a table, so nothing is offered.
  EXPECT_FALSE(kb_.match_table(trail_, trail_.new_set(""), [] { return true; }));
  int offered = 0;
  kb_.match_table(trail_, trail_.new_set("goods"), [&] {
    ++offered;
    return false;
  });
  // goods has two `table` facts, and each is offered.
  EXPECT_EQ(offered, 2);
}

TEST(KnowledgeBaseAliasTest, AWordOffersTheNamesOfItsAliasesInFileOrder) {
  KnowledgeBase kb = support::kb_from_facts(
      "table(\"track\")\nalias(\"songs\",\"track\")\nalias(\"people\",\"person\")\n"
      "alias(\"songs\",\"invoice_line\")\nlanguage(\"extended\")\n");
  const struct {
    const char* word;
    std::vector<std::string> names;
  } cases[] = {
      {"songs", {"track", "invoice_line"}},
      {"people", {"person"}},
      {"Songs", {}},  // byte for byte
      {"track", {}},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    std::vector<std::string> names;
    // The continuation never takes a name, so every lookup returns false.
    EXPECT_FALSE(kb.names_of_alias(kb.word(c.word), [&](std::string_view name) {
      names.emplace_back(name);
      return false;
    }));
    EXPECT_EQ(names, c.names);
  }
  std::string first;
  EXPECT_TRUE(kb.names_of_alias(kb.word("songs"), [&](std::string_view name) {
    first = name;
    return true;
  }));
  EXPECT_EQ(first, "track") << "the first name that the continuation takes ends the walk";
  EXPECT_EQ(kb.alias_facts(),
            (std::vector<AliasFact>{
                {"songs", "track"}, {"people", "person"}, {"songs", "invoice_line"}}));
  // The five facts are one table, three aliases and one language fact.
  EXPECT_EQ(kb.size(), 5u);
}

// An alias word names nothing the classic lookups find.
TEST(KnowledgeBaseAliasTest, AliasWordsAreNoTablesColumnsOrWords) {
  KnowledgeBase kb = support::kb_from_facts(
      "table(\"shops\")\ncolumn(\"shops\",\"name\")\nalias(\"shop\",\"shops\")\n"
      "alias(\"stores\",\"shops\")\nalias(\"title\",\"name\")\n");
  EXPECT_EQ(kb.table_of_word(kb.word("stores")).id, kNoName);
  // "shop" reaches "shops" through the plural rule, not through its alias.
  EXPECT_EQ(kb.table_of_word(kb.word("shop")).text, "shops");  // by the plural, as before
  Trail trail;
  // "title" is an alias of the column "name", but it is not itself a column.
  EXPECT_FALSE(kb.tables_of_column(trail, kb.word("title"), [](TableRef) { return true; }));
  EXPECT_FALSE(kb.is_verb(kb.word("stores")));
  // This file has no `language` fact, so the language is the classic one.
  EXPECT_FALSE(kb.extended_language());
}

}  // namespace
}  // namespace varnek
