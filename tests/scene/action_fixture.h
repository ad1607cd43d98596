#pragma once
// A small world for action objects: the math tables, a memory surface cache
// and an object manager, and helpers to make objects and run passes.
#include <gtest/gtest.h>

#include "app/app_globals.h"
#include "app/skip_level.h"
#include "core/math_tables.h"
#include "graphics/memory_surface_manager.h"
#include "scene/action_object.h"
#include "scene/object_manager.h"
#include "scene/scene_globals.h"

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        BuildMathTables();
        g_pSurfaceManager = &cache;
        g_pObjectManager = new CObjectManager();
        ResetSceneGlobals();
        ResetAppGlobals();
    }
    void TearDown() override {
        delete g_pObjectManager;
        g_pObjectManager = nullptr;
        g_pSurfaceManager = nullptr;
        ResetSceneGlobals();
        ResetAppGlobals();
    }

    // An object with no picture, committed, at (x, y).
    CActionObject* Make(int32_t x = 0, int32_t y = 0, int32_t attributes = 0) {
        auto* o = new CActionObject(0, attributes);
        o->SetX(x);
        o->SetY(y);
        g_pObjectManager->Add(o);
        g_pObjectManager->CommitNew();
        return o;
    }
    // One update pass over every committed object.
    void Pass(int n = 1) {
        for (int i = 0; i < n; ++i) {
            g_pObjectManager->UpdateAll(0);
            g_pObjectManager->CommitNew();
        }
    }

    CMemorySurfaceManager cache{64 << 20};
};
