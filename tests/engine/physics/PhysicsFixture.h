/*
 * Gives the physics tests a clean world, a fixed step and two ready-made objects. A test places a
 * Zone and a Ball, hangs a TriggerLog on either to record its events, and calls Steps to let them
 * meet. Time, physics and the object world are global, so the fixture resets them around each
 * test.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

namespace EngineTest {

// Writes down every trigger event its object receives, as "enter:<other tag>" / "exit:<other tag>".
class TriggerLog : public Engine::Behaviour {
public:
    std::vector<std::string> events;
    // Records the tag and not the object name, so tests tell objects apart by tag.
    void OnTriggerEnter2D(Engine::Collider2D& other) override { events.push_back("enter:" + other.tag()); }
    void OnTriggerExit2D(Engine::Collider2D& other) override { events.push_back("exit:" + other.tag()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Physics2D::Reset();
    }
    void TearDown() override {
        // Objects go first, while the physics they belong to is still as they left it.
        Engine::World::Get().Reset();
        Engine::Physics2D::Reset();
        Engine::Time::Reset();
    }

    static void Steps(int count) {
        // Fifty steps make one second, whatever the time scale is.
        for (int i = 0; i < count; ++i) Engine::Physics2D::Step(0.02f);
    }

    // A static trigger box, 2 x 0.5, centred at (0, y).
    static Engine::GameObject* Zone(float y, const std::string& tag = "Zone") {
        auto* zone = Engine::GameObject::Create("Zone");
        zone->SetTag(tag);
        zone->transform()->SetPosition({0, y, 0});
        // No Rigidbody2D is added, which is what keeps the zone static.
        auto* box = zone->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({2, 0.5f});
        box->SetIsTrigger(true);
        return zone;
    }

    // A dynamic ball of radius 0.1 at (0, y).
    static Engine::GameObject* Ball(float y, const std::string& tag = "Flake") {
        auto* ball = Engine::GameObject::Create("Ball");
        ball->SetTag(tag);
        ball->transform()->SetPosition({0, y, 0});
        // The default gravity scale stays on, so a ball falls from the first step unless a test
        // turns it off.
        ball->AddComponent<Engine::Rigidbody2D>();
        ball->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.1f);
        return ball;
    }
};

}  // namespace EngineTest
