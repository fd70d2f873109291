// Projectiles and particle bursts: launched and listed here, advanced by the
// scene's step with the step's time, and swept when done.
#include <algorithm>
#include <cstddef>

#include "fort/effect/ParticleSystem.h"
#include "fort/effect/Projectile2.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

float seconds(int ms) {
    return static_cast<float>(ms) / 1000.0f;
}

}  // namespace

void PlayerScene::addProjectile2(const ProjectileShot& shot, int x, int y, BaseObj* target) {
    Projectile2* projectile = Projectile2::create();
    projectile->shoot2Obj(shot, x, y, target, [this](const ProjectileSplash& splash) {
        procAOE(splash.x, splash.y, splash.damage, splash.radius, splash.side, false, splash.damage,
                splash.showNumber, splash.quake);
    });
    m_projectiles.emplace_back(projectile);
    addParticle(projectile);
}

void PlayerScene::sweepProjectiles(int ms) {
    // Arrivals may launch or kill; what is launched now flies from the next step.
    const std::size_t flying = m_projectiles.size();
    for (std::size_t i = 0; i < flying; ++i) {
        const engine::RefPtr<Projectile2> projectile = m_projectiles[i];
        if (!projectile->isReleased()) {
            projectile->onIdle(seconds(ms));
        }
    }
    const auto finished = [](const engine::RefPtr<Projectile2>& projectile) { return projectile->isFinished(); };
    if (std::none_of(m_projectiles.begin(), m_projectiles.end(), finished)) {
        return;  // most steps: the list stays as it is
    }
    std::vector<engine::RefPtr<Projectile2>> kept;
    kept.reserve(m_projectiles.size());
    for (const engine::RefPtr<Projectile2>& projectile : m_projectiles) {
        if (!finished(projectile)) {
            kept.push_back(projectile);
            continue;
        }
        projectile->setReleased();
        if (!projectile->boomName().empty()) {
            const engine::Vec2 at = projectile->position();
            addBoomEx(projectile->boomName(), projectile->boomFrames(), static_cast<int>(at.x), static_cast<int>(at.y));
            if (projectile->isShake()) {
                setUpDownAction1();
            }
        }
        removeParticle(projectile.get());
    }
    m_projectiles.swap(kept);
}

void PlayerScene::sweepParticles(int ms) {
    // The living move up over the spent ones in place: no list is made each step.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_particleSystems.size(); ++i) {
        ParticleSystem* const system = m_particleSystems[i].get();
        system->onIdle(seconds(ms));
        if (system->isEmpty()) {
            system->removeFromParent(true);
            continue;
        }
        if (kept++ != i) {
            m_particleSystems[kept - 1] = std::move(m_particleSystems[i]);
        }
    }
    m_particleSystems.erase(m_particleSystems.begin() + static_cast<std::ptrdiff_t>(kept), m_particleSystems.end());
}

void PlayerScene::onWarEnd() {
    std::vector<engine::RefPtr<Projectile2>> kept;
    for (const engine::RefPtr<Projectile2>& projectile : m_projectiles) {
        if (projectile->isEndState()) {
            kept.push_back(projectile);  // arrived: it lingers to its end
            continue;
        }
        projectile->setReleased();
        removeParticle(projectile.get());
    }
    m_projectiles.swap(kept);
}


}  // namespace fort
