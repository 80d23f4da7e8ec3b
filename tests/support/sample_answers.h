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

}  // namespace varnek::support
