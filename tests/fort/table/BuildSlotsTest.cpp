/*
 * Pins the mapping that gives each limited building kind its slot in the counts array, along with
 * the table column and shop category tied to that slot. Kinds and categories are looked up
 * independently and must meet at the same slot, since counts are kept by slot while the shop asks
 * by category. Kinds without a column get a fixed limit instead.
 */
#include <gtest/gtest.h>

#include <climits>

#include "fort/table/BuildSlots.h"

namespace {

// Kind, slot, "townhall.csv" column and shop category of every limited kind
// with a column.
struct KindRow {
    int kind;
    int slot;
    const char* column;
    int category;  // 0: none
};

const KindRow kKinds[] = {
    {301, 2, "Troop-Housing", 201},   {204, 3, "Elixir-Storage", 302}, {206, 4, "Gold-Storage", 304},
    {203, 5, "Elixir-Pump", 301},     {205, 6, "Gold-Mine", 303},      {302, 7, "Barrack", 202},
    {101, 8, "Cannon", 401},          {103, 9, "Wall", 403},           {102, 10, "Archer-Tower", 402},
    {108, 11, "Wizard-Tower", 406},   {109, 12, "dragoncanon", 0},     {106, 13, "Air-Defense", 405},
    {104, 14, "Mortar", 404},         {202, 15, "Worker-Building", 305}, {303, 16, "Laboratory", 203},
    {307, 17, "heroTower", 204},      {501, 18, "bomb", 407},          {503, 19, "flybomb", 409},
    {502, 20, "spring", 408},         {504, 21, "bigbomb", 410},
};

TEST(BuildSlots, KindsColumnsAndCategoriesOfTheLimitedKinds) {
    for (const KindRow& row : kKinds) {
        EXPECT_EQ(fort::slotOfKind(row.kind), row.slot) << row.kind;
        // The column list begins with slot 2, so slot 2 reads index 0 and slot 21 reads index 19.
        EXPECT_STREQ(fort::townhallLimitColumns()[row.slot - 2], row.column) << row.kind;
        if (row.category != 0) {
            EXPECT_EQ(fort::slotOfCategory(row.category), row.slot) << row.category;
        }
    }
}

// These slots run on without gaps: kind - 579 gives 22 for 601 and 68 for 647. Categories 501 to
// 540 meet the same slots by category - 472, so kind 630 and category 523 both give 51.
TEST(BuildSlots, FixedKindsAndDecorations) {
    struct Case {
        int kind;
        int slot;
        int limit;
        int category;  // 0: none
    };
    const Case cases[] = {
        {601, 22, 1, 0}, {605, 26, 1, 0},   {606, 27, 4, 0},   {607, 28, 4, 0},
        {608, 29, 3, 501}, {630, 51, 3, 523}, {647, 68, 3, 540},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fort::slotOfKind(c.kind), c.slot) << c.kind;
        EXPECT_EQ(fort::fixedLimit(c.slot), c.limit) << c.kind;
        if (c.category != 0) {
            EXPECT_EQ(fort::slotOfCategory(c.category), c.slot) << c.category;
        }
    }
}

// Many of these values sit right beside a valid range, such as kinds 600 and 648, or in a gap,
// such as 105 between 104 and 106.
TEST(BuildSlots, WhatHasNoSlot) {
    for (const int kind : {201, 900, 999, 648, 600, 105, 0, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(fort::slotOfKind(kind), -1) << kind;
    }
    for (const int category : {101, 199, 200, 205, 306, 411, 500, 541, 601, 0, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(fort::slotOfCategory(category), -1) << category;
    }
    // Slots 2 and 21 are the first and last with a table column, so they have no fixed limit; 69
    // lies just past the last decoration.
    for (const int slot : {0, 1, 2, 21, 69, -1}) {
        EXPECT_EQ(fort::fixedLimit(slot), 0) << slot;
    }
}

}  // namespace
