#include "kbtool/default_column.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek {
namespace {

constexpr bool kText = true;
constexpr bool kOther = false;
constexpr bool kKey = true;

TEST(DefaultColumnTest, PrefersANameOutsideTheKeys) {
  struct Case {
    const char* table;
    std::vector<SchemaColumn> columns;
    const char* expected;  // "" for none
  } cases[] = {
      // The rules in their order: name, title, own name, a name-like end, text.
      {"author", {{"id", kOther, kKey}, {"title", kText}, {"name", kText}}, "name"},
      {"employees", {{"last_name", kText}, {"first_name", kText}, {"title", kText}}, "title"},
      {"products",
       {{"product_id", kOther, kKey}, {"brand_name", kText}, {"product_name", kText}},
       "product_name"},
      {"product", {{"brand_name", kText}, {"product_name", kText}}, "product_name"},
      {"categories", {{"short_name", kText}, {"category_name", kText}}, "category_name"},
      {"boxes", {{"code", kText}, {"box_name", kText}}, "box_name"},
      {"addresses", {{"street", kText}, {"address_name", kText}}, "address_name"},
      {"status", {{"status_name", kText}, {"label_name", kText}}, "status_name"},
      {"movies", {{"studio_name", kText}, {"movie_name", kText}}, "movie_name"},
      {"customers",
       {{"customer_id", kText, kKey}, {"company_name", kText}, {"contact_name", kText}},
       "company_name"},
      {"job", {{"code", kText}, {"job_title", kText}}, "job_title"},
      {"item", {{"code", kText}, {"item_description", kText}}, "item_description"},
      {"invoice",
       {{"invoice_id", kOther, kKey},
        {"customer_id", kOther, kKey},
        {"billing_city", kText},
        {"total", kOther}},
       "billing_city"},
      // A key is passed over, whatever its name or type.
      {"branch", {{"name", kText, kKey}, {"city", kText}}, "city"},
      {"loan", {{"code", kText, kKey}, {"due", kOther}, {"note", kText}}, "note"},
      // Names in any letter case; the type does not matter for a name.
      {"t", {{"Title", kText}, {"NAME", kOther}}, "NAME"},
      // No column outside the keys qualifies: the name, else the first text.
      {"shelf", {{"id", kOther}, {"name", kText, kKey}, {"code", kText, kKey}}, "name"},
      {"shelf", {{"Code", kText, kKey}, {"size", kOther}}, "Code"},
      {"loan", {{"book_id", kOther, kKey}, {"due", kOther}}, ""},
      {"nothing", {}, ""},
  };
  for (const Case& c : cases) {
    SchemaTable table{c.table, c.columns};
    const SchemaColumn* column = default_column(table);
    EXPECT_EQ(column != nullptr ? column->name : "", c.expected) << c.table;
  }
}

}  // namespace
}  // namespace varnek
