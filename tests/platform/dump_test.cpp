// The NODE dump: the fields of design.md, boxes in scene coordinates, class-specific fields,
// children in draw order, and numbers JSON can hold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <rapidjson/document.h>

#include "harness/Headless.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/NodeDump.h"

using namespace platform;

namespace {

struct TextNode : Node {
    static TextNode* create() { return createRef<TextNode>(); }
    const char* getClassName() const override { return "Label"; }
    void addDumpFields(ValueMap& fields) const override {
        fields["text"] = Value("Hủy bài thi ?");
        fields["textColor"] = Value(ValueVector{Value(0), Value(0), Value(0), Value(255)});
    }
};

rapidjson::Document parse(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    EXPECT_FALSE(doc.HasParseError()) << json;
    return doc;
}

}  // namespace

TEST(NodeDump, WritesTheTreeWithBoxesInSceneCoordinates) {
    harness::Headless app(640, 1092);
    Scene* scene = Scene::create();
    app.run(scene);
    LayerColor* bar = LayerColor::create(Color4B(255, 255, 255, 255), 640, 90);
    bar->setName("navbglayer");
    bar->setPosition(0, 1002);
    scene->addChild(bar, 2000);
    TextNode* title = TextNode::create();
    title->setContentSize(Size(100, 30));
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    title->setPosition(320, 45);
    title->setTag(7);
    bar->addChild(title);
    scene->addChild(Node::create(), -1);

    for (bool pretty : {false, true}) {
        rapidjson::Document doc = parse(app.dump(pretty));
        ASSERT_TRUE(doc.IsObject());
        EXPECT_STREQ(doc["class"].GetString(), "Scene");
        const auto& children = doc["children"];
        ASSERT_EQ(children.Size(), 2u);
        EXPECT_EQ(children[0]["z"].GetInt(), -1) << "children in draw order";
        const auto& layer = children[1];
        EXPECT_STREQ(layer["class"].GetString(), "LayerColor");
        EXPECT_STREQ(layer["name"].GetString(), "navbglayer");
        EXPECT_EQ(layer["z"].GetInt(), 2000);
        EXPECT_EQ(layer["size"][1].GetDouble(), 90);
        EXPECT_EQ(layer["opacity"].GetInt(), 255);
        EXPECT_TRUE(layer["visible"].GetBool());
        const auto& label = layer["children"][0];
        EXPECT_STREQ(label["class"].GetString(), "Label");
        EXPECT_EQ(label["tag"].GetInt(), 7);
        EXPECT_STREQ(label["text"].GetString(), "Hủy bài thi ?");
        EXPECT_EQ(label["textColor"][3].GetInt(), 255);
        const auto& box = label["box"];
        EXPECT_DOUBLE_EQ(box[0].GetDouble(), 270);
        EXPECT_DOUBLE_EQ(box[1].GetDouble(), 1032);
        EXPECT_DOUBLE_EQ(box[2].GetDouble(), 100);
        EXPECT_DOUBLE_EQ(box[3].GetDouble(), 30);
        EXPECT_DOUBLE_EQ(label["x"].GetDouble(), 320);
        EXPECT_EQ(label["anchor"][0].GetDouble(), 0.5);
        EXPECT_EQ(label["color"].Size(), 3u);
        EXPECT_EQ(label["scale"].Size(), 2u);
        EXPECT_TRUE(label["rotation"].IsNumber());
    }
}

TEST(NodeDump, NumbersJsonCannotHoldBecomeZero) {
    harness::Headless app(640, 1092);
    Node* node = Node::create();
    node->setPosition(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    rapidjson::Document doc = parse(dumpNodeTree(*node));
    EXPECT_EQ(doc["x"].GetDouble(), 0);
    EXPECT_EQ(doc["y"].GetDouble(), 0);
}
