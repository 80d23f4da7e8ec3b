#pragma once

#include <array>
#include <string_view>

namespace varnek {

/// The sample questions translated, in this order, before the first prompt.
inline constexpr std::array<std::string_view, 13> kSelfTestQuestions = {
    "In which shops is good beer?",
    "In which shop is good cat?",
    "Which goods are in shop zorka?",
    "Which shops has good beer?",
    "How much shops has good beer?",
    "Which shops has good beer and goods with vendor tuborg?",
    "Which shops with name zorka has good beer and goods with vendor tuborg?",
    "Which shops with name zorka has goods beer and tuborg?",
    "Which shops with name zorka has good tuborg with volume 1.5?",
    "Which shops with name zorka has good tuborg with price 300 or baltica with price 500?",
    "Which peoples sells good tuborg?",
    "Which factorys supply for shops MosMart?",
    "How much factorys supply for shops with INN 1234567890?",
};

}  // namespace varnek
