/*
 * Checks the settings a joint hands to the 3D builders: raw text, integers, the point count for a
 * resolution, colours and the axes switch. The joint here is a bare object without windows, since
 * these calls need only the global settings map. Tests change that map through set() and then read
 * the result back through the joint.
 */
#include "app/joint/joint_window.h"

#include "app/common/text_utils.h"
#include "app/settings/settings.h"
#include "model3d/axes_labels.h"
#include "model3d/colour_setting.h"
#include "platform/testing/registry_capture.h"

#include <gtest/gtest.h>

namespace harness = tubrix_test;

namespace {

// The program settings as the 3D builders reach them through a joint.
class JointSettingsFace : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The in-memory registry has to be in place before settings_init, so the settings are not
        // loaded from the user's own registry.
        harness::useMemoryRegistry();
        settings_init();
    }
    void TearDown() override
    {
        settings_release();
        harness::useMemoryRegistry();
    }
    // The key must name an existing setting: get() returns null for an unknown one and the result
    // is used directly.
    void set(const char* key, const char* value) { settings.get(key)->set(value); }

    JointWindow joint;
};

TEST_F(JointSettingsFace, SettingsAreReadAsTheMapHoldsThem)
{
    EXPECT_STREQ(joint.setting("LineColorGuidelines"), "909030");
    EXPECT_EQ(joint.setting("NoSuchSetting"), nullptr);
    EXPECT_EQ(settings.get("NoSuchSetting"), nullptr);  // asking enters nothing
    EXPECT_EQ(joint.setting(nullptr), nullptr);
    EXPECT_EQ(joint.settingInt("Annotate"), 0);
    set("Annotate", "1");
    EXPECT_EQ(joint.settingInt("Annotate"), 1);
    EXPECT_EQ(joint.settingInt("NoSuchSetting"), 0);
}

TEST_F(JointSettingsFace, TheResolutionIsTheSettingsPointCount)
{
    const struct {
        const char* text;
        // Empty text falls back to 90, the same count as "Medium".
        int points;
    } rows[] = {{"Fastest", 25}, {"Fast", 50}, {"Medium", 90}, {"Good Resolution", 120},
                {"Best Resolution", 150}, {"medium", 90}, {"", 90}};
    for (const auto& r : rows) {
        set("Resolution", r.text);
        EXPECT_EQ(joint.resolution(), r.points) << r.text;
    }
}

// A colour setting gives the 3D view the colour the template pens draw in:
// the same three bytes, red first, under an opaque alpha; odd texts alike.
TEST_F(JointSettingsFace, SceneColoursOfASettingMatchItsPenColour)
{
    for (const char* text : {"d010f0", "D010F0", "000000", "0050e0", "", "d0", "12345", "zz00g0", "-1-1-1"}) {
        set("LineColorAxis", text);
        const COLORREF pen = hex_to_colorref(text);
        // A COLORREF holds red in its low byte while the scene colour holds it in bits 16 to 23,
        // so red and blue trade places. "d010f0" is pen 0x00F010D0 and scene colour 0xFFD010F0.
        const unsigned red = pen & 0xFF, green = (pen >> 8) & 0xFF, blue = (pen >> 16) & 0xFF;
        EXPECT_EQ(static_cast<unsigned>(model3d_parsecolor(joint.setting("LineColorAxis"))),
                  0xFF000000u | red << 16 | green << 8 | blue)
            << '"' << text << '"';
    }
    // A missing setting gives 0, which differs from black: "000000" gives 0xFF000000.
    EXPECT_EQ(model3d_parsecolor(joint.setting("NoSuchColour")), 0);
}

TEST_F(JointSettingsFace, TheAxesFollowTheJointsAnnotateSetting)
{
    // Annotate is still 0 here, so the call adds no mesh. Only the second call, after the setting
    // changes, builds the axes.
    model3d_addaxes(&joint, 3, 10, 0, "+", "-", nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(joint.scene.meshes.empty());
    set("Annotate", "1");
    model3d_addaxes(&joint, 3, 10, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(joint.scene.meshes.size(), 4u);
    EXPECT_EQ(joint.scene.meshes[3].size(), 360u * 3);
}

}  // namespace
