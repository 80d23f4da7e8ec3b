/*
 * Checks translate_extended against the lending-library facts in kLibrary, loaded into a
 * KnowledgeBase by the support fixture. A table of cases pairs each question with either its exact
 * statement or its exact failure line, and one ExtendedLists is carried through every case, so the
 * reuse of storage between questions is exercised as well. Further tests feed three thousand
 * seeded random questions and check only the shape of each result, time long questions with many
 * places where a value could end, and run four threads on one knowledge base, each thread with its
 * own lists.
 */
#include "driver/extended_translate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/kb_fixture.h"
#include "support/sql_shape.h"

namespace varnek {
namespace {

// A lending library as a schema nobody designed for varnek would have it:
// singular table names, a link table (book_genre), a table bound only to
// itself (employee), columns whose names hold underscores.
constexpr std::string_view kLibrary = R"(question("Which")
question("How much")
preposition("with")
preposition("in")
qsign("?")
verb("has")
verb("wrote")
verb("borrowed")
alliance("and")
alliance("or")
alliance("with")
table("book")
table("author")
table("genre")
table("book_genre")
table("member")
table("loan")
table("employee")
column("book","book_id")
column("book","title")
column("book","publication_year")
column("book","price")
column("book","author_id")
column("author","author_id")
column("author","name")
column("author","country")
column("genre","genre_id")
column("genre","name")
column("book_genre","book_id")
column("book_genre","genre_id")
column("member","member_id")
column("member","first_name")
column("member","city")
column("loan","loan_id")
column("loan","book_id")
column("loan","member_id")
column("loan","loan_date")
column("employee","employee_id")
column("employee","full_name")
column("employee","reports_to")
default_column("book","title")
default_column("author","name")
default_column("genre","name")
default_column("member","first_name")
default_column("employee","full_name")
bind("book","author_id","author","author_id")
bind("book_genre","book_id","book","book_id")
bind("book_genre","genre_id","genre","genre_id")
bind("loan","book_id","book","book_id")
bind("loan","member_id","member","member_id")
bind("employee","reports_to","employee","employee_id")
alias("people","member")
alias("writer","author")
alias("cost","price")
alias("cost","city")
table("fine")
column("fine","fine_id")
column("fine","loan_id")
column("fine","total")
column("fine","maximum")
bind("fine","loan_id","loan","loan_id")
)";

// One row of the table: when sql is empty the question must fail with exactly why, otherwise it
// must give exactly sql. The sql field is a std::string because many expected statements are built
// at run time by concatenating with kBookOfAuthor or kBookOfGenre.
struct Case {
  std::string_view question;
  std::string sql;       // empty when the question does not translate
  std::string_view why;  // the failure line when it does not
};

// Join conditions shared by many expected statements. They start with two blanks, so an expected
// statement reads "... author.name = 'Tolstoy'  and book.author_id = ..." with a double blank
// between the last value condition and the first join, and the comparison is exact to the byte.
const std::string kBookOfAuthor = "  and book.author_id = author.author_id";
const std::string kBookOfGenre =
    "  and book_genre.book_id = book.book_id and book_genre.genre_id = genre.genre_id";

// The cases run in this order on one shared ExtendedLists, so each case also starts on storage
// that the case before it left behind. A case that only passes when run alone would point to state
// leaking through the lists.
const Case kCases[] = {
    // Table words: the exact name, its plural, any letter case, underscores
    // as blanks.
    {"Which book?", "SELECT DISTINCT book.* FROM book", ""},
    {"Which books?", "SELECT DISTINCT book.* FROM book", ""},
    {"WHICH BOOKS", "SELECT DISTINCT book.* FROM book", ""},
    {"Which book genres with genre id 3",
     "SELECT DISTINCT book_genre.* FROM book_genre WHERE book_genre.genre_id = '3'", ""},
    {"Which Book_Genre with genre_id 3",
     "SELECT DISTINCT book_genre.* FROM book_genre WHERE book_genre.genre_id = '3'", ""},
    // Alias words name tables and columns, for the table they belong to.
    {"Which people with city Oslo",
     "SELECT DISTINCT member.* FROM member WHERE member.city = 'Oslo'", ""},
    {"Which books with cost under 5", "SELECT DISTINCT book.* FROM book WHERE book.price < '5'",
     ""},
    {"Which people with cost Oslo",
     "SELECT DISTINCT member.* FROM member WHERE member.city = 'Oslo'", ""},
    {"Which books has writer Tolstoy",
     std::string("SELECT DISTINCT book.* FROM author, book WHERE author.name = 'Tolstoy'") +
         kBookOfAuthor,
     ""},
    // Phrases: the built-in ones and the listed ones; articles are skipped.
    {"List all members", "SELECT DISTINCT member.* FROM member", ""},
    {"show the members with city Oslo",
     "SELECT DISTINCT member.* FROM member WHERE member.city = 'Oslo'", ""},
    {"What authors?", "SELECT DISTINCT author.* FROM author", ""},
    {"How much authors?", "SELECT count(DISTINCT author.*) FROM author", ""},
    {"how many authors with country Norway",
     "SELECT count(DISTINCT author.*) FROM author WHERE author.country = 'Norway'", ""},
    // Values: several words, accents, punctuation, quotes, a doubled quote.
    {"Which books has author Leo Tolstoy?",
     std::string("SELECT DISTINCT book.* FROM author, book WHERE author.name = 'Leo Tolstoy'") +
         kBookOfAuthor,
     ""},
    {"which books by author \"O'Brien, Flann\"",
     std::string("SELECT DISTINCT book.* FROM author, book WHERE author.name = 'O''Brien, Flann'") +
         kBookOfAuthor,
     ""},
    {"Which books by author 'O''Brien'",
     std::string("SELECT DISTINCT book.* FROM author, book WHERE author.name = 'O''Brien'") +
         kBookOfAuthor,
     ""},
    {"Which books by author O'Brien?",
     std::string("SELECT DISTINCT book.* FROM author, book WHERE author.name = 'O''Brien'") +
         kBookOfAuthor,
     ""},
    {"Which members with city São Paulo?",
     "SELECT DISTINCT member.* FROM member WHERE member.city = 'São Paulo'", ""},
    {"Which members in city Zürich and first name Anna",
     "SELECT DISTINCT member.* FROM member WHERE member.city = 'Zürich' and member.first_name = "
     "'Anna'",
     ""},
    {"Which book Balls to the Wall?",
     "SELECT DISTINCT book.* FROM book WHERE book.title = 'Balls to the Wall'", ""},
    {"Which book AC/DC live?", "SELECT DISTINCT book.* FROM book WHERE book.title = 'AC/DC live'",
     ""},
    {"Which books with title \"War and Peace\" and price over 5.5?",
     "SELECT DISTINCT book.* FROM book WHERE book.title = 'War and Peace' and book.price > '5.5'",
     ""},
    // A value begins with a word that shapes the question only when it is
    // written with a capital, and is tried after the word's role.
    {"Which book At Swim-Two-Birds?",
     "SELECT DISTINCT book.* FROM book WHERE book.title = 'At Swim-Two-Birds'", ""},
    {"Which Books By Author Tolstoy?",
     std::string("SELECT DISTINCT book.* FROM author, book WHERE author.name = 'Tolstoy'") +
         kBookOfAuthor,
     ""},
    {"Which books by athor Tolstoy?", "", "Unknown word \"athor\" (did you mean \"author\"?)."},
    // After an alliance word the longest match wins: the column "loan date"
    // of the current table over the table "loan".
    {"Which loans with member id 3 and loan date at least 2024-01-01",
     "SELECT DISTINCT loan.* FROM loan WHERE loan.member_id = '3' and loan.loan_date >= "
     "'2024-01-01'",
     ""},
    // Unquoted, a value ends where the rest reads: "and" opens a condition.
    {"Which book War and Peace?",
     "SELECT DISTINCT book.* FROM book WHERE book.title = 'War' and book.title = 'Peace'", ""},
    // Comparisons.
    {"How many books with publication year over 1900?",
     "SELECT count(DISTINCT book.*) FROM book WHERE book.publication_year > '1900'", ""},
    {"Which books with price more than 3 and price fewer than 9",
     "SELECT DISTINCT book.* FROM book WHERE book.price > '3' and book.price < '9'", ""},
    {"Which loans with loan date at least 2024-01-01?",
     "SELECT DISTINCT loan.* FROM loan WHERE loan.loan_date >= '2024-01-01'", ""},
    {"Which books with price at most 10 or price not 20",
     "SELECT DISTINCT book.* FROM book WHERE book.price <= '10' or book.price <> '20'", ""},
    {"WHICH BOOKS WITH PRICE BETWEEN 5 AND 10",
     "SELECT DISTINCT book.* FROM book WHERE book.price BETWEEN '5' AND '10'", ""},
    {"Which books with title containing Peace and price at most 10?",
     "SELECT DISTINCT book.* FROM book WHERE CAST(book.title AS text) LIKE '%Peace%' ESCAPE '!' "
     "and book.price <= '10'",
     ""},
    {"Which books with title containing 50%_off!",
     "SELECT DISTINCT book.* FROM book WHERE CAST(book.title AS text) LIKE '%50!%!_off!!%' "
     "ESCAPE '!'",
     ""},
    // Joins: through the link table, over several tables, "or" kept apart.
    {"How many books are in genre 'Science Fiction'?",
     std::string("SELECT count(DISTINCT book.*) FROM genre, book, book_genre WHERE genre.name = "
                 "'Science Fiction'") +
         kBookOfGenre,
     ""},
    {"Which genres have books by author Tolstoy?",
     "SELECT DISTINCT genre.* FROM author, book, genre, book_genre WHERE author.name = 'Tolstoy'  "
     "and book_genre.genre_id = genre.genre_id and book_genre.book_id = book.book_id and "
     "book.author_id = author.author_id",
     ""},
    {"Which members borrowed books by author Tolstoy?",
     "SELECT DISTINCT member.* FROM author, book, member, loan WHERE author.name = 'Tolstoy'  and "
     "loan.member_id = member.member_id and loan.book_id = book.book_id and book.author_id = "
     "author.author_id",
     ""},
    {"Which books are in genre Poetry and have author Tolstoy",
     "SELECT DISTINCT book.* FROM author, genre, book, book_genre WHERE genre.name = 'Poetry' and "
     "author.name = 'Tolstoy'  and book_genre.genre_id = genre.genre_id and book_genre.book_id = "
     "book.book_id and book.author_id = author.author_id",
     ""},
    {"Which books are in genre Poetry or genre Drama?",
     "SELECT DISTINCT book.* FROM genre, book, book_genre WHERE (genre.name = 'Poetry' or "
     "genre.name = 'Drama') and book_genre.book_id = book.book_id and book_genre.genre_id = "
     "genre.genre_id",
     ""},
    // Failures: the word no reading goes on from, the nearest known word.
    {"Which bokos by author Tolstoy?", "", "Unknown word \"bokos\" (did you mean \"books\"?)."},
    {"Which books by autor Tolstoy?", "", "Unknown word \"autor\" (did you mean \"author\"?)."},
    {"Whihc books?", "", "Unknown word \"Whihc\" (did you mean \"which\"?)."},
    {"Which xyzzy?", "", "Unknown word \"xyzzy\"."},
    {"Which 'books'?", "", "Unknown word \"'books'\"."},
    {"Which books by?", "", "The question ends too soon."},
    {"Which", "", "The question ends too soon."},
    {"Which employees has books?", "", "Tables \"employee\" and \"book\" cannot be joined."},
    // Chosen columns and aggregates, over the subject's rows each once.
    {"What is the title of book Dubliners?",
     "SELECT x.title FROM (SELECT DISTINCT book.* FROM book WHERE book.title = 'Dubliners') AS x",
     ""},
    {"What are the titles and prices of books by author Tolstoy?",
     "SELECT x.title, x.price FROM (SELECT DISTINCT book.* FROM author, book WHERE author.name = "
     "'Tolstoy'" +
         kBookOfAuthor + ") AS x",
     ""},
    {"what are the titles, prices, and publication years of books",
     "SELECT x.title, x.price, x.publication_year FROM (SELECT DISTINCT book.* FROM book) AS x",
     ""},
    {"What is the average price of books in genre Poetry?",
     "SELECT avg(x.price) FROM (SELECT DISTINCT book.* FROM genre, book, book_genre WHERE "
     "genre.name = 'Poetry'" +
         kBookOfGenre + ") AS x",
     ""},
    {"What is the sum of the prices of books?",
     "SELECT sum(x.price) FROM (SELECT DISTINCT book.* FROM book) AS x", ""},
    {"What is the MEAN cost of books",
     "SELECT avg(x.price) FROM (SELECT DISTINCT book.* FROM book) AS x", ""},
    {"What is the largest of prices of books",
     "SELECT max(x.price) FROM (SELECT DISTINCT book.* FROM book) AS x", ""},
    {"What is the lowest publication year of books",
     "SELECT min(x.publication_year) FROM (SELECT DISTINCT book.* FROM book) AS x", ""},
    // An aggregate word with no column after it is a column's own name.
    {"What is the maximum of fines?",
     "SELECT x.maximum FROM (SELECT DISTINCT fine.* FROM fine) AS x", ""},
    {"What is the maximum total of fines?",
     "SELECT max(x.total) FROM (SELECT DISTINCT fine.* FROM fine) AS x", ""},
    {"What is the total of fines?", "SELECT x.total FROM (SELECT DISTINCT fine.* FROM fine) AS x",
     ""},
    {"What is the sum of the totals of fines?",
     "SELECT sum(x.total) FROM (SELECT DISTINCT fine.* FROM fine) AS x", ""},
    // Sorting, on a column shown or not.
    {"Which books sorted by price descending?",
     "SELECT x.* FROM (SELECT DISTINCT book.* FROM book) AS x ORDER BY x.price DESC", ""},
    {"List the members ordered by the first name ascending",
     "SELECT x.* FROM (SELECT DISTINCT member.* FROM member) AS x ORDER BY x.first_name", ""},
    {"What are the titles of books by author Tolstoy sorted by publication year descending?",
     "SELECT x.title FROM (SELECT DISTINCT book.* FROM author, book WHERE author.name = "
     "'Tolstoy'" +
         kBookOfAuthor + ") AS x ORDER BY x.publication_year DESC",
     ""},
    {"Which books by author Leo Tolstoy sorted by price",
     "SELECT x.* FROM (SELECT DISTINCT book.* FROM author, book WHERE author.name = 'Leo "
     "Tolstoy'" +
         kBookOfAuthor + ") AS x ORDER BY x.price",
     ""},
    // Counts per group: a table's default column, or a column of the subject.
    {"How many books per author?",
     "SELECT author.name, count(DISTINCT book.*) FROM author, book WHERE book.author_id = "
     "author.author_id GROUP BY author.name ORDER BY author.name",
     ""},
    {"How many loans per member with city Oslo?",
     "SELECT member.first_name, count(DISTINCT loan.*) FROM member, loan WHERE member.city = "
     "'Oslo'  and loan.member_id = member.member_id GROUP BY member.first_name ORDER BY "
     "member.first_name",
     ""},
    {"How many books in genre Poetry for each author",
     "SELECT author.name, count(DISTINCT book.*) FROM author, genre, book, book_genre WHERE "
     "genre.name = 'Poetry'  and book_genre.genre_id = genre.genre_id and book_genre.book_id = "
     "book.book_id and book.author_id = author.author_id GROUP BY author.name ORDER BY "
     "author.name",
     ""},
    {"How many books per publication year",
     "SELECT book.publication_year, count(DISTINCT book.*) FROM book GROUP BY "
     "book.publication_year ORDER BY book.publication_year",
     ""},
    // Failures of these forms.
    {"Which books sorted by name?", "", "Table \"book\" has no column \"name\"."},
    {"What are the names of books?", "", "Table \"book\" has no column \"names\"."},
    {"How many books sorted by price?", "", "Unexpected word \"sorted\"."},
    {"Which books per author?", "", "Unexpected word \"per\"."},
    {"How many books per country?", "", "Table \"book\" has no column \"country\"."},
    {"What is the average of books?", "", "Unexpected word \"books\"."},
    {"Which books sorted by price descending and title", "", "Unexpected word \"and\"."},
    {"How many books per employee?", "", "Tables \"book\" and \"employee\" cannot be joined."},
    {"What are the titles of", "", "The question ends too soon."},
};

// One question on storage of its own, as a question on its own needs.
bool translate_alone(const KnowledgeBase& kb, std::string_view question, std::string& sql,
                     std::string& why) {
  // A fresh ExtendedLists on every call, so nothing carries over from an earlier question. In the
  // thread test this also gives each thread lists of its own, as the header requires.
  ExtendedLists lists;
  return translate_extended(kb, lists, question, sql, why);
}

TEST(ExtendedTranslateTest, ReadsEachQuestionIntoItsStatementOrSaysWhyNot) {
  KnowledgeBase kb = support::kb_from_facts(kLibrary);
  // Kept across the whole loop on purpose; translate_alone is not used here, so that reused
  // storage is what gets tested.
  ExtendedLists lists;
  for (const Case& c : kCases) {
    // Fresh strings for each case, so neither check below can pass on text left from an earlier
    // case.
    std::string sql;
    std::string why;
    bool translated = translate_extended(kb, lists, c.question, sql, why);
    // An empty expected statement marks a failing case; the failure line must then match exactly,
    // quotes, suggestion and closing period included.
    if (c.sql.empty()) {
      EXPECT_FALSE(translated) << c.question << "\n  gave: " << sql;
      EXPECT_EQ(why, c.why) << c.question;
    } else {
      EXPECT_TRUE(translated) << c.question << "\n  why: " << why;
      EXPECT_EQ(sql, c.sql) << c.question;
      // Checked as well as the exact match, so that a statement mistyped in the table with
      // unbalanced quotes cannot pass unnoticed.
      EXPECT_TRUE(support::sql_quotes_and_parentheses_balance(sql)) << sql;
    }
  }
}

// Questions of random words from the language and beyond it: each either
// translates into one SELECT whose quotes and parentheses balance, or gets one
// line saying why; both kinds occur.
TEST(ExtendedTranslateTest, RandomQuestionsGiveAStatementOrOneLine) {
  // Words of the library's language mixed with ones outside it (xyzzy, a lone quote, "%_!", a
  // doubled quote). Phrases such as "What is the" or "first name" are single entries, so one pick
  // can add several words to a question.
  static const std::string_view kWords[] = {
      "Which",      "How many",   "list",       "books",       "book",
      "author",     "genre",      "members",    "loan",        "employee",
      "with",       "by",         "has",        "in",          "and",
      "or",         "the",        "title",      "price",       "city",
      "first name", "loan date",  "over",       "at most",     "not",
      "between",    "containing", "?",          "Tolstoy",     "São",
      "O'Brien",    "'a ''b'",    "\"x\"",      "'",           "AC/DC",
      "%_!",        "xyzzy",      "5",          "What is the", "What are the",
      "average",    "sum of the", "titles",     ",",           "of",
      "sorted by",  "ordered by", "descending", "per",         "for each",
  };
  KnowledgeBase kb = support::kb_from_facts(kLibrary);
  ExtendedLists lists;
  // A fixed seed makes the three thousand questions the same on every run, so any failure repeats
  // exactly. The two counts checked at the end depend on this sequence.
  std::mt19937 random(26);
  int translated = 0;
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string question;
    // random() % 12 lies in 0..11, so a question has from 1 to 12 picks; a pick may be a phrase of
    // several words.
    const int length = 1 + static_cast<int>(random() % 12);
    for (int w = 0; w < length; ++w) {
      // Mostly a question phrase first, so that many questions read.
      std::size_t pick = w == 0 && random() % 4 != 0 ? 0 : random() % std::size(kWords);
      question += kWords[pick];
      // Every pick is followed by a blank, so each question ends in a trailing blank, and the
      // words the table needs for a translation must still be read.
      question += ' ';
    }
    std::string sql;
    std::string why;
    // The same lists are reused across all the random questions, as in the table test.
    if (translate_extended(kb, lists, question, sql, why)) {
      ++translated;
      // Together with the ';' check below, this holds every success to one single SELECT, even
      // when a value such as "'a ''b'" or a lone quote was in the question.
      EXPECT_TRUE(sql.starts_with("SELECT ")) << question << "\n  " << sql;
      EXPECT_TRUE(support::sql_quotes_and_parentheses_balance(sql)) << question << "\n  " << sql;
      EXPECT_EQ(sql.find(';'), std::string::npos) << question << "\n  " << sql;
    } else {
      ++refused;
      // The header promises one non-empty line for every refusal; a line feed would break that
      // promise.
      EXPECT_FALSE(why.empty()) << question;
      EXPECT_EQ(why.find('\n'), std::string::npos) << question;
    }
  }
  // Both thresholds make sure the random questions reach both outcomes, so neither branch of the
  // checks above goes unexercised.
  EXPECT_GT(translated, 100);
  EXPECT_GT(refused, 100);
}

// A long question full of places where a value could end is read at once:
// a place found not to read is never tried again.
TEST(ExtendedTranslateTest, LongQuestionsAreReadOrRefusedQuickly) {
  KnowledgeBase kb = support::kb_from_facts(kLibrary);
  std::string question = "Which books with title";
  // Adds 45 repeats, that is 90 "and" and "or" words after "title". Each is a place where the
  // unquoted value could end with a new condition or go on, so the number of ways to split the
  // values grows with every such place.
  for (int i = 0; i < 45; ++i) question += " a and b or";
  std::string sql;
  std::string why;
  const auto start = std::chrono::steady_clock::now();
  // Ends on a plain word, so a reading exists and the question translates.
  EXPECT_TRUE(translate_alone(kb, question + " c", sql, why)) << why;
  // A run of words never takes a quoted value in, so here every way to split
  // the values is tried before the question is refused.
  EXPECT_FALSE(translate_alone(kb, question + " 'q' xyzzy", sql, why));
  // The quoted 'q' cannot join a run of unquoted words, so the refusal names the word after it,
  // the word no reading can go on from.
  EXPECT_EQ(why, "Unknown word \"xyzzy\".");
  // One time bound covers both calls, measured from the same start.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  std::string too_long = "Which books";
  // The question is "Which books" followed by kMaxQuestionWords copies of "x", two words over the
  // limit. The expected line is the length refusal, not an unknown-word line about "x", so the
  // length check comes before any reading.
  for (std::size_t i = 0; i < kMaxQuestionWords; ++i) too_long += " x";
  EXPECT_FALSE(translate_alone(kb, too_long, sql, why));
  EXPECT_EQ(why, "The question has more than 200 words.");
}

// The expected statement comes from a separate knowledge base, so it does not depend on anything
// the racing threads build.
TEST(ExtendedTranslateTest, ThreadsShareOneKnowledgeBase) {
  std::string expected;
  std::string why;
  // The knowledge base is a temporary that lives only for this statement; only the resulting
  // string is kept.
  ASSERT_TRUE(translate_alone(support::kb_from_facts(kLibrary),
                              "Which genres have books by author Tolstoy?", expected, why));
  // A fresh knowledge base, so that the threads race to build its vocabulary.
  KnowledgeBase kb = support::kb_from_facts(kLibrary);
  std::vector<std::thread> threads;
  // One counter per thread; each is written only by its own thread and read only after every join,
  // so no lock is needed.
  std::vector<int> same(4, 0);
  for (int t = 0; t < 4; ++t) {
    // Shares kb, expected and same by reference, and copies t, so each thread keeps its own index
    // while the loop variable moves on.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        std::string sql;
        std::string reason;
        // A local reason string, because [&] would otherwise let all four threads write the one
        // outer why at the same time.
        if (translate_alone(kb, "Which genres have books by author Tolstoy?", sql, reason) &&
            sql == expected) {
          ++same[t];
        }
      }
    });
  }
  // Every thread must be joined before same is read; this also keeps kb alive until the last
  // translation is done.
  for (std::thread& thread : threads) thread.join();
  // All 800 translations, 200 per thread, must succeed and give the same statement as the one
  // computed alone.
  EXPECT_EQ(same, std::vector<int>(4, 200));
}

}  // namespace
}  // namespace varnek
