#pragma once
#include "core/data/Catalogue.h"

// Catalogue sizes and storage keys shared by the whole game. Every catalogue is numbered 1..N, and
// the screens use these sizes as loop bounds; the sizes themselves come from the catalogue.
class CONFIG final {
public:
    CONFIG() = delete;

    static constexpr int AMOUNT_NAIL = GamePlay::Catalogue::NAIL_SHAPES;
    static constexpr int AMOUNT_NORMAL_POWDER_COLOR = GamePlay::Catalogue::NORMAL_POWDERS;
    static constexpr int AMOUNT_GLOW_POWDER_COLOR = GamePlay::Catalogue::GLOW_POWDERS;
    // As declared; the painting chooser actually shows the 11 shared stencil-and-paint colours.
    static constexpr int AMOUNT_PAINTING_COLOR = 10;
    static constexpr int AMOUNT_COLOR_STENCIL_AND_PAINT = GamePlay::Catalogue::STENCIL_COLORS;
    static constexpr int AMOUNT_STENCILS = GamePlay::Catalogue::STENCILS;
    static constexpr int AMOUNT_ACCESSORIES = GamePlay::Catalogue::ACCESSORIES;
    static constexpr int AMOUNT_MARBLE = GamePlay::Catalogue::MARBLES;
    static constexpr int AMOUNT_MARBLE_COLOR = GamePlay::Catalogue::MARBLE_COLORS;
    static constexpr int AMOUNT_CUSTOMER = GamePlay::Catalogue::CUSTOMERS;
    // Customers on each of days 0..2; later days have more (GetAmountCustomerByDay).
    static constexpr int AMOUNT_CUSTOMER_PER_DAY = 3;
    // Highest tutorial step; a stored index of MAX_TUT_INDEX + 1 means the tutorial is finished.
    static constexpr int MAX_TUT_INDEX = 7;
    static constexpr int AMOUNT_FORM = GamePlay::Catalogue::FORMS;
    static constexpr int AMOUNT_FILE = GamePlay::Catalogue::FILES;
    static constexpr int AMOUNT_DRILL = GamePlay::Catalogue::DRILLS;

    // Developer switches. Nothing in the game depends on them; they stay off.
    static constexpr bool IS_HACK_ADS = false;
    static constexpr bool IS_HACK_COIN = false;
    static constexpr bool IS_HACK_DAY = false;

    // Storage keys of the preference store. Per-id keys are the prefix plus the id in decimal.
    static constexpr const char* KEY_MONEY = "PLAYER_MONEY_PINAVELI";
    static constexpr const char* KEY_SOUND = "SOUND_PINAVELI";
    static constexpr const char* KEY_MUSIC = "MUSIC_PINAVELI";
    static constexpr const char* KEY_CURRENT_FORM_ID = "CURRENT_FORM_ID_PINAVELI";
    static constexpr const char* KEY_CURRENT_FILE_ID = "CURRENT_FILE_ID_PINAVELI";
    static constexpr const char* KEY_CURRENT_DRILL_ID = "CURRENT_DRILL_ID_PINAVELI";
    static constexpr const char* KEY_GAME_DAY = "GAME_DAY_PINAVELI";
    static constexpr const char* KEY_CURRENT_CUSTOMER_TODAY = "CURRENT_CUSTOMER_TODAY_PINAVELI";
    static constexpr const char* KEY_CHECK_UNLOCKED_FORM_ID = "CHECK_UNLOCKED_FORM_ID_PINAVELI_";
    static constexpr const char* KEY_CHECK_UNLOCKED_FILE_ID = "CHECK_UNLOCKED_FILE_ID_PINAVELI_";
    static constexpr const char* KEY_CHECK_UNLOCKED_DRILL_ID = "CHECK_UNLOCKED_DRILL_ID_PINAVELI_";
    // The used-item marks live under KEY_USED_SHAPE / KEY_USED_POWDER + id; this name only groups them.
    static constexpr const char* KEY_CHECK_USED_ITEM = "CHECK_USED_ITEM_PINAVELI";
    static constexpr const char* KEY_USED_SHAPE = "USED_SHAPE_";
    static constexpr const char* KEY_USED_POWDER = "USED_POWDER_";
    static constexpr const char* KEY_LIST_CUSTOMER_ID_TODAY = "LIST_CUSTOMER_ID_TODAY_PINAVELI";
    static constexpr const char* KEY_FURNITURE_WALL_ID = "FURNITURE_WALL_ID_PINAVELI";
    static constexpr const char* KEY_FURNITURE_FLOOR_ID = "FURNITURE_FLOOR_ID_PINAVELI";
    static constexpr const char* KEY_FURNITURE_INTERIOR_ID = "FURNITURE_INTERIOR_ID_PINAVELI";
    static constexpr const char* KEY_AMOUNT_SAVED_IMAGE = "AMOUNT_SAVED_IMAGE_PINAVELI";
    static constexpr const char* KEY_TUT_COMPLETED = "TUT_COMPLETED_PINAVELI";
    static constexpr const char* KEY_TOTAL_CUSTOMER = "TOTAL_CUSTOMER_PINAVELI";
    static constexpr const char* KEY_CHECK_RATE_VIEW = "CHECK_RATE_VIEW_PINAVELI";
    static constexpr const char* KEY_FIRST_APP_OPEN = "FIRST_APP_OPEN_PINAVELI";
    static constexpr const char* KEY_TUT_INDEX = "TUT_INDEX_PINAVELI";
    static constexpr const char* KEY_ODD_OR_EVEN_REQUEST = "ODD_OR_EVEN_REQUEST_PINAVELI";
    // The served customer's pay until the grading screen hands it over (0: nothing owed).
    static constexpr const char* KEY_PENDING_PAY = "PENDING_PAY_PINAVELI";
};
