// Placing, moving and selecting buildings, and the selection listeners.
#include "fort/building/Building.h"
#include "fort/hub/SelectBuildingListener.h"
#include "fort/scene/PlayerScene.h"
#include "engine/sprites/Sprite.h"
#include "ui/UIButton.h"

#include <algorithm>

namespace fort {

bool PlayerScene::isValidBuildingPos(int x, int y, int w) {
    constexpr int kLastRow = 81;
    return x >= w + 1 && x <= kLastRow && y >= w + 1 && y <= kLastRow;
}

engine::Sprite* PlayerScene::getTileColor(bool free, int w) const {
    const int n = w / 2;
    if (free || n < 1 || n > static_cast<int>(m_placementTiles.size())) {
        return nullptr;
    }
    return m_placementTiles[static_cast<std::size_t>(n - 1)].get();
}

void PlayerScene::setBuildUIPos(int x, int y, bool hideOk) {
    constexpr float kOffset = 25;
    UIButton* ok = buildOkButton.get();
    if (ok) {
        ok->setVisible(!hideOk);
        if (!hideOk) {
            ok->setPosition(x + kOffset, y - kOffset);
        }
    }
    if (UIButton* cancel = buildCancelButton.get()) {
        const float okWidth = ok ? ok->contentSize().width : 0.0f;
        cancel->setVisible(true);
        cancel->setPosition(x - kOffset - okWidth, y - kOffset);
    }
}

void PlayerScene::hideBuildUI() {
    if (UIButton* ok = buildOkButton.get()) {
        ok->setVisible(false);
    }
    if (UIButton* cancel = buildCancelButton.get()) {
        cancel->setVisible(false);
    }
}

void PlayerScene::hideArrow() {
    for (const engine::RefPtr<engine::Sprite>& arrow : m_moveArrows) {
        if (arrow) {
            arrow->setVisible(false);
        }
    }
    if (m_selectionMarker) {
        m_selectionMarker->setVisible(false);
    }
}

void PlayerScene::addSelectBuildingListener(SelectBuildingListener* listener) {
    if (!listener) {
        return;
    }
    listener->setRemoved(false);
    listener->setForget([this](SelectBuildingListener* gone) { forgetSelectBuildingListener(gone); });
    m_selectListeners.push_back(listener);
}

void PlayerScene::removeSelectBuildingListener(SelectBuildingListener* listener) {
    if (!listener) {
        return;
    }
    if (m_broadcasting) {
        listener->setRemoved(true);
        return;
    }
    if (std::find(m_selectListeners.begin(), m_selectListeners.end(), listener) != m_selectListeners.end()) {
        listener->setForget(nullptr);
    }
    m_selectListeners.erase(std::remove(m_selectListeners.begin(), m_selectListeners.end(), listener),
                            m_selectListeners.end());
}

void PlayerScene::forgetSelectBuildingListener(SelectBuildingListener* listener) {
    // During a broadcast the entries stay in place; the broadcast drops them.
    for (SelectBuildingListener*& entry : m_selectListeners) {
        if (entry == listener) {
            entry = nullptr;
        }
    }
    if (!m_broadcasting) {
        dropForgottenListeners();
    }
}

void PlayerScene::dropForgottenListeners() {
    m_selectListeners.erase(std::remove(m_selectListeners.begin(), m_selectListeners.end(), nullptr),
                            m_selectListeners.end());
}

void PlayerScene::onBuildingSelect(bool selected, UserBuildingInfo* record) {
    if (m_broadcasting) {
        // A listener that selects again from inside its call: the listeners
        // hear it in the same order, and the outer broadcast does the erasing.
        for (std::size_t i = 0; i < m_selectListeners.size(); ++i) {
            if (SelectBuildingListener* listener = m_selectListeners[i]) {
                listener->onSelect(selected, record);
            }
        }
        return;
    }
    m_broadcasting = true;
    // Listeners added during the broadcast are heard from the next one on.
    const std::size_t count = m_selectListeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        SelectBuildingListener* listener = m_selectListeners[i];
        if (!listener) {
            continue;
        }
        listener->onSelect(selected, record);
        // It may have been destroyed in its own call (the entry is then null).
        if (m_selectListeners[i] && listener->isRemoved()) {
            listener->setForget(nullptr);
            m_selectListeners[i] = nullptr;
        }
    }
    m_broadcasting = false;
    dropForgottenListeners();
}

int PlayerScene::selectBuildingListenerCount() const {
    return static_cast<int>(std::count_if(m_selectListeners.begin(), m_selectListeners.end(),
                                          [](const SelectBuildingListener* l) { return l != nullptr; }));
}

}  // namespace fort
