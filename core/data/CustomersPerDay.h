#pragma once
#include "core/data/Config.h"

namespace GamePlay {

// Days are counted from 0: days 0..2 bring three customers, every later day five.
constexpr int GetAmountCustomerByDay(int day) { return day < 3 ? CONFIG::AMOUNT_CUSTOMER_PER_DAY : 5; }

}  // namespace GamePlay
