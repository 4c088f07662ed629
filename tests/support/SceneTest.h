#pragma once

#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/core/Strings.h"
#include "engine/draw/Screen.h"

#include <gmock/gmock.h>

// A test with a small scene of its own: the theme, an interface camera and what the test gives.
class SceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Screen::SetSize(1280, 720);
        Log::SetSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error)
                errors.emplace_back(line);
        });
    }

    void TearDown() override
    {
        EXPECT_THAT(errors, testing::IsEmpty());
        Scene::Clear();
        Log::SetSink({});
        Language::SetIndex(0);
    }

    // The objects go below "UI", and start on line 1 of "test.xml".
    static void Load(const std::string& objects)
    {
        std::vector<Scene::File> files = {
            {"root.xml", R"(<Scene under=""><Node name="UI"/><Camera root="UI" interface="true"/></Scene>)"},
            {"test.xml", "<Scene>" + objects + "</Scene>"}};
        for (const auto& file : Assets::Files("scenes/theme", ".xml"))
            files.push_back({file.filename(), ReadFile(file)});
        Scene::Load(std::move(files));
    }

    static void Steps(int count = 1)
    {
        while (count-- > 0)
            Scene::Step();
    }

    static Node& At(std::string_view path) { return *Ref<Node>(Scene::Root().Find(path)); }
    // A node whose style or a component's field is about to be written in place, with its mark raised for the layout.
    static Node& Restyled(std::string_view path)
    {
        Node& node = At(path);
        node.Relayout();
        return node;
    }

    // What was logged as an error; a test that expects some clears it.
    std::vector<std::string> errors;
};
