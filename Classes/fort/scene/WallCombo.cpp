/*
 * Holds one group of wall pieces and keeps two links in step: the group's weak list of pieces and
 * each piece's wallCombo pointer back to the group. Connection is judged by the labels passed in,
 * so these must be current when a piece is added or the group is split. A piece may be deleted
 * while it is listed, which is why the walks test an entry before reading it.
 */
#include "fort/scene/WallCombo.h"

#include <algorithm>

#include "fort/building/Building_Wall.h"
#include "fort/map/AreaRules.h"
#include "fort/map/MapData.h"

namespace fort {

// Compares labels and not distance: two pieces far apart are connected when their cells carry the
// same group label.
bool isConnectedWall(const Building_Wall& a, const Building_Wall& b, const MapData& labels) {
    return isSameArea(labels.get(a.getLogicX(), a.getLogicY()), labels.get(b.getLogicX(), b.getLogicY()));
}

WallCombo::~WallCombo() {
    for (const auto& piece : m_pieces) {
        // A piece that has since moved to another group points there, and that link must survive
        // this group's end.
        if (piece && piece->wallCombo == this) {
            piece->wallCombo = nullptr;
        }
    }
}

void WallCombo::add(Building_Wall* piece) {
    if (!piece || hasWall(piece)) {
        return;
    }
    piece->wallCombo = this;
    m_pieces.emplace_back(piece);
}

// The piece must not be null, as its cell is read for the comparison. An empty group takes nothing
// this way; its first piece has to come through add.
bool WallCombo::addIfConnect(Building_Wall* piece, const MapData& labels) {
    for (const auto& held : m_pieces) {
        if (held == piece) {
            return true;
        }
        if (held && isConnectedWall(*held.get(), *piece, labels)) {
            add(piece);
            return true;
        }
    }
    return false;
}

bool WallCombo::hasWall(const Building_Wall* piece) const {
    return std::any_of(m_pieces.begin(), m_pieces.end(), [&](const auto& held) { return held == piece; });
}

bool WallCombo::isConnect(const Building_Wall* piece, const MapData& labels) const {
    return std::any_of(m_pieces.begin(), m_pieces.end(), [&](const auto& held) {
        return held == piece || (held && isConnectedWall(*held.get(), *piece, labels));
    });
}

bool WallCombo::removeWall(Building_Wall* piece) {
    const auto at = std::find_if(m_pieces.begin(), m_pieces.end(), [&](const auto& held) { return held == piece; });
    if (at == m_pieces.end()) {
        return false;
    }
    m_pieces.erase(at);
    if (piece->wallCombo == this) {
        piece->wallCombo = nullptr;
    }
    return true;
}

// Splits off one part per call, so the caller repeats it until it answers null. With pieces A, B,
// C, D labelled 1, 2, 1, 2, the new group gets A and C, while B and D stay here for the next call.
std::unique_ptr<WallCombo> WallCombo::rebuild(const MapData& labels) {
    // Pieces deleted with the scene leave no trace.
    m_pieces.erase(std::remove_if(m_pieces.begin(), m_pieces.end(), [](const auto& held) { return !held; }),
                   m_pieces.end());
    if (m_pieces.empty()) {
        return nullptr;
    }
    // Refers to the wall itself and not to its list entry, so it stays valid while the partition
    // moves entries about.
    const Building_Wall& first = *m_pieces.front().get();
    const auto split = std::stable_partition(m_pieces.begin(), m_pieces.end(), [&](const auto& held) {
        return held.get() == &first || isConnectedWall(first, *held.get(), labels);
    });
    if (split == m_pieces.end()) {
        return nullptr;
    }
    // The pieces connected to the first one form the new group; the rest
    // stay here.
    auto part = std::make_unique<WallCombo>();
    for (auto it = m_pieces.begin(); it != split; ++it) {
        // add also points the piece at the new group, so erasing its entry here afterwards needs
        // no change to the piece.
        part->add(it->get());
    }
    m_pieces.erase(m_pieces.begin(), split);
    return part;
}

int WallCombo::getCmbWallNums() const {
    return static_cast<int>(std::count_if(m_pieces.begin(), m_pieces.end(), [](const auto& held) { return !!held; }));
}

std::vector<Building_Wall*> WallCombo::pieces() const {
    std::vector<Building_Wall*> out;
    for (const auto& held : m_pieces) {
        if (held) {
            out.push_back(held.get());
        }
    }
    return out;
}

}  // namespace fort
