#pragma once
#include <cstdint>
#include <string>

namespace GamePlay {

// One customer, at "CustomerDataSO/" + id.
struct CustomerDataSO {
    std::int32_t id = -1;
    // A VIP brings no request, leaves the request alternation alone and pays double.
    bool isVip = false;
    std::string skinName;     // skin of her figure on the home screen
    std::int32_t bodyId = 0;  // picks the hand images under "Hand/" + bodyId
};

}  // namespace GamePlay
