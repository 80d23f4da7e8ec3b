#pragma once

namespace varnek::support {

/// The SQL printed for "Which shops has good beer?" with the sample fact file.
inline constexpr const char* kBeerSql =
    "SELECT DISTINCT shops.* FROM shops, goods WHERE goods.name = 'beer'  and goods.shop_id = "
    "shops.id";

/// The SQL printed for "How much shops has good beer?" with the sample fact file.
inline constexpr const char* kCountSql =
    "SELECT count(DISTINCT shops.*) FROM shops, goods WHERE goods.name = 'beer'  and "
    "goods.shop_id = shops.id";

/// A question of the extended language over 79 bytes long (92), and the SQL
/// printed for it with the library's fact file (library_fact_file).
inline constexpr const char* kLongLibraryQuestion =
    "Which books with title containing Peace and price at most 10 and publication year over "
    "1900?";
inline constexpr const char* kLongLibrarySql =
    "SELECT DISTINCT book.* FROM book WHERE CAST(book.title AS text) LIKE '%Peace%' ESCAPE '!' "
    "and book.price <= '10' and book.publication_year > '1900'";

}  // namespace varnek::support
