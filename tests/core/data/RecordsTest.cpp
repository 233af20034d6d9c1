/*
 * Checks the game's plain data records: the values a new one starts with, the numbers behind the
 * enumerations and the text that a failed check prints. Two small rules are tested with them: when
 * a request names a particular item, and how many customers a day brings. The tests share no state
 * and need no fixture, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "core/data/AccessoryData.h"
#include "core/data/CustomerFullData.h"
#include "core/data/CustomersPerDay.h"
#include "core/data/ItemProgressData.h"
#include "core/data/MarbleData.h"
#include "core/data/NailFullData.h"
#include "core/data/StencilData.h"

namespace GamePlay {
namespace {

TEST(Records, NewRecordsCarryTheirDefaults) {
    CustomerFullData customer;
    EXPECT_EQ(customer.so, nullptr);
    EXPECT_EQ(customer.request.type, CustomerRequestType::None);
    EXPECT_EQ(customer.request.id, -1);

    // A request on its own starts at id 0, while the one inside CustomerFullData starts at -1.
    // Both read as "no particular item", since neither is positive.
    CustomerRequestData request;
    EXPECT_EQ(request.type, CustomerRequestType::None);
    EXPECT_EQ(request.id, 0);

    NailFullData nail;
    EXPECT_EQ(nail.nailSO, nullptr);
    EXPECT_EQ(nail.colorSO, nullptr);
    EXPECT_EQ(nail.option, NailOption::None);

    EXPECT_EQ(StencilData{}.id, -1);
    EXPECT_EQ(StencilData{}.colorSO, nullptr);
    EXPECT_EQ(AccessoryData{}.id, -1);
    EXPECT_EQ(MarbleData{}.id, -1);
    EXPECT_TRUE(MarbleData{}.colors.empty());

    ItemProgressData progress;
    EXPECT_EQ(progress.value, -1.0f);
    EXPECT_TRUE(progress.icon.empty());
    EXPECT_EQ(progress.type, CustomerRequestType::None);

    EXPECT_EQ(FormPartData{}.id, -1);
    EXPECT_TRUE(FormPartData{}.borderForm.empty());
}

TEST(Records, MarbleColoursKeepTheOrderApplied) {
    MarbleData marble;
    // The first and third colours are equal on purpose: a container that dropped duplicates would
    // end up with two entries and fail the size check.
    const Engine::Color first{1, 0, 0, 1}, second{0, 0, 1, 1}, third{1, 0, 0, 1};
    for (auto c : {first, second, third}) marble.colors.push_back(c);
    ASSERT_EQ(marble.colors.size(), 3u);
    EXPECT_EQ(marble.colors[0], first);
    EXPECT_EQ(marble.colors[1], second);
    EXPECT_EQ(marble.colors[2], third);
}

TEST(Records, OnlyAPositiveIdAsksForAParticularItem) {
    for (CustomerRequestType type : ALL_CUSTOMER_REQUEST_TYPES) {
        // The ids lie on both sides of 0, and the kind has no say: {None, 7} asks for a particular
        // item, {Marble, 0} does not.
        for (int id : {-5, -1, 0, 1, 7}) {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " id " << id);
            EXPECT_EQ(AsksForParticularItem(CustomerRequestData{type, id}), id > 0);
        }
    }
}

// The two enumerations number their kinds differently: marble is 5 as a request but 3 as a nail
// option, so a value of one must not be cast to the other. Renumbering either would change what
// stored numbers mean.
TEST(Records, EnumerationValuesAreTheStoredNumbers) {
    EXPECT_EQ(static_cast<int>(CustomerRequestType::Marble), 5);
    EXPECT_EQ(static_cast<int>(CustomerRequestType::Accessory), 4);
    EXPECT_EQ(static_cast<int>(NailOption::Painting), 4);
    EXPECT_EQ(static_cast<int>(NailOption::Marble), 3);
}

// A failed expectation on a request names its kind, as a reader of the failure wants.
TEST(Records, RequestKindsPrintAsTheirNames) {
    // The last case casts 9, which has no enumerator, and expects the bare number in the text
    // instead of a name.
    const std::pair<CustomerRequestType, const char*> cases[] = {
        {CustomerRequestType::None, "None"},
        {CustomerRequestType::Shape, "Shape"},
        {CustomerRequestType::Color, "Color"},
        {CustomerRequestType::Stencil, "Stencil"},
        {CustomerRequestType::Accessory, "Accessory"},
        {CustomerRequestType::Marble, "Marble"},
        {static_cast<CustomerRequestType>(9), "CustomerRequestType(9)"}};
    for (const auto& [type, name] : cases) EXPECT_EQ(::testing::PrintToString(type), name);
    EXPECT_EQ(::testing::PrintToString(CustomerRequestData{CustomerRequestType::Accessory, 4}), "Accessory 4");
}

TEST(Records, ThreeCustomersOnTheFirstThreeDaysThenFive) {
    // Days count from 0, so the step from three to five lies between day 2 and day 3; day 100
    // shows that the count does not keep growing.
    const std::pair<int, int> cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 5}, {4, 5}, {100, 5}};
    for (auto [day, count] : cases) EXPECT_EQ(GetAmountCustomerByDay(day), count) << "day " << day;
}

}  // namespace
}  // namespace GamePlay
