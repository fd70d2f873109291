#include "screens/create/NameGenerator.h"

#include "screens/create/NameTables.h"
#include "screens/create/Rand48.h"

namespace name_generator {

namespace {

constexpr int kSingleSurnames = 444;
constexpr int kSurnames = kSingleSurnames + 60;
constexpr int kMaleGivenNames = 1200;
constexpr int kFemaleGivenNames = 1379;

}  // namespace

Draw drawAt(std::int64_t second) {
    Rand48 random(second);
    const std::int32_t r1 = random.next();
    const std::int32_t r2 = random.next();
    const std::int32_t r3 = random.next();
    Draw draw;
    draw.surname = r1 % kSurnames;
    draw.masculine = (r2 & 1) == 0;
    if (draw.masculine) {
        // After an even second value the generator's third value is even
        // too, so by itself it reaches only every other masculine name; the
        // second value's next bit fills the odd positions in.
        draw.givenName = r3 % kMaleGivenNames + ((r2 >> 1) & 1);
    } else {
        draw.givenName = r3 % kFemaleGivenNames;
    }
    return draw;
}

std::string nameOf(const Draw& draw) {
    const bool single = draw.surname < kSingleSurnames;
    std::string name = single ? name_tables::singleSurnames()[static_cast<std::size_t>(draw.surname)]
                              : name_tables::compoundSurnames()[static_cast<std::size_t>(draw.surname - kSingleSurnames)];
    const name_tables::NameList given = draw.masculine ? name_tables::maleGivenNames() : name_tables::femaleGivenNames();
    name += given[static_cast<std::size_t>(draw.givenName)];
    return name;
}

std::string nameAt(std::int64_t second) {
    return nameOf(drawAt(second));
}

}  // namespace name_generator
