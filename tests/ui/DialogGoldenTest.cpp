/*
 * Builds a small dialog from generated art, draws it and compares the pixels with a kept picture.
 * The fixture writes one sheet as a PNG, loads it as a texture and cuts the panel, button, bar and
 * row pieces out of it by rectangle. The list gets its cells from a data source held by the
 * fixture, which must exist before the table and outlive it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/gui/TableView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/TextRenderer.h"
#include "engine/textures/TextureCache.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "support/GoldenImage.h"
#include "support/ImageFixtures.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UILabel.h"
#include "ui/UIStretchImage2.h"
#include "ui/UIThreeImage2.h"
#include "ui/UiTestKit.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// A sheet of flat pieces with dark borders: panel, button, bar and row.
engine::Image sheet() {
    engine::Image image = *engine::Image::create(64, 64, Color4B(0, 0, 0, 0));
    // The border is one pixel wide and lies inside the given size. The rectangles must agree with
    // those the fixture cuts out, so moving a box here means changing them there too.
    const auto box = [&](int x0, int y0, int w, int h, Color4B fill, Color4B border) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const bool edge = x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1;
                image.setPixel(x, y, edge ? border : fill);
            }
        }
    };
    box(0, 0, 24, 24, Color4B(200, 170, 120, 255), Color4B(90, 60, 30, 255));   // panel
    box(24, 0, 32, 16, Color4B(70, 150, 70, 255), Color4B(20, 60, 20, 255));    // button
    box(0, 24, 16, 8, Color4B(230, 140, 40, 255), Color4B(120, 60, 10, 255));   // bar
    box(16, 24, 32, 12, Color4B(90, 110, 170, 255), Color4B(40, 50, 90, 255));  // row
    return image;
}

// The rows of the dialog's list: a background and a text each.
class Rows : public engine::Ref, public engine::TableViewDataSource {
public:
    // The object lives inside an optional, not on the heap. The reference taken here is kept, so a
    // holder that lets go does not bring the count to zero.
    explicit Rows(engine::SpriteFrame* background) : m_background(background) { retain(); }

    // Must not exceed the number of names in cellAt, which uses the index unchecked.
    std::size_t cellCount(engine::TableView&) override { return 5; }
    // Five rows of 28 make 140, more than the list's 100, so there is something to scroll and cut
    // off.
    Size cellSize(engine::TableView&, std::size_t) override { return Size(150, 28); }
    engine::TableViewCell* cellAt(engine::TableView& table, std::size_t index) override {
        engine::TableViewCell* const cell = engine::TableViewCell::create();
        UIForm* const row = UIForm::create();
        row->setPosition(0, 0);
        row->passThrough = true;
        row->embeddedLayers.emplace_back(&table);
        UIStretchImage2* const back = row->addStretchImage2(m_background.get(), 146, 24);
        back->setPosition(4, 4);
        const char* const names[] = {"刘备", "关羽", "张飞", "赵云", "诸葛亮"};
        UIImgBMFont* const name = row->addImgBMFont("", 16, 140, 0, 1);
        name->setString(names[index]);
        name->setPosition(10, 8);
        cell->addChild(row);
        return cell;
    }

private:
    // Keeps the frame alive, since cells are built later than the call that made it.
    engine::RefPtr<engine::SpriteFrame> m_background;
};

class DialogGolden : public ui_test::UiTest {
protected:
    DialogGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);  // the CJK system font
        // Dropped here and again at the end, so no state of this singleton passes between tests.
        lumen::MapFont2Mgr::destroySingleton();
        // The asset must be written before the cache loads it by name.
        testing_support::writePngAsset("dialog.png", sheet());
        texture = engine::TextureCache::instance().addImage("dialog.png");
        director().setWindowSize(Size(320, 240));
    }
    ~DialogGolden() override {
        // The scene goes first, while rows is still alive: members are destroyed only after this
        // body, and the table refers to its data source.
        stage().removeAllChildren();
        drain();
        lumen::MapFont2Mgr::destroySingleton();
    }

    engine::SpriteFrame* piece(const Rect& rect) { return engine::SpriteFrame::create(texture, rect); }

    // A dialog of 280 x 200 at the centre of the screen.
    UIForm* dialog() {
        stage().addChild(engine::LayerColor::create(Color4B(30, 40, 60, 255)), -10);
        // The qualified name is needed because the new variable already hides the fixture's form()
        // in its own initialiser.
        UIForm* const form = UiTest::form(true);
        UIStretchImage2* const panel = form->addStretchImage2(piece(Rect(0, 0, 24, 24)), 280, 200);
        panel->setPosition(-138, -98);

        UIImgBMFont* const title = form->addImgBMFont("", 22, 200, 0, 1);
        title->setString("#ffee88招募武将");
        title->setPosition(-128, 66);
        UILabel* const gold = form->addLabel("", 14, 0, 0, 0, 1);
        gold->setString("金币");
        gold->setColor(60, 40, 20);
        gold->setPosition(-128, 44);
        UIThreeImage2* const bar = form->addThreeImage2(piece(Rect(0, 24, 16, 8)), 120, Rect(3, 2, 10, 4), 1);
        bar->setPosition(-90, 46);
        // Matches the text beside the bar: 720 / 1200 = 0.6.
        bar->chgProgress(0.6f);
        UIImgBMFont* const amount = form->addImgBMFont("", 14, 80, 0, 1);
        amount->setString("720/1200");
        amount->setPosition(40, 44);

        // Filled before the table is created, as the table is given the address of the object
        // inside the optional.
        rows.emplace(piece(Rect(16, 24, 32, 12)));
        engine::TableView* const list = engine::TableView::create(&*rows, Size(150, 100));
        list->setFillOrder(engine::TableView::FillOrder::TopDown);
        list->setPosition(-128, -86);
        form->addChild(list);
        form->embeddedLayers.emplace_back(list);
        list->reloadData();
        // Set after the reload, so the shift starts from the offset of the filled list; 14 is half
        // of a 28 high row.
        list->setContentOffset(list->contentOffset() + Vec2(0, 14));  // half a row cut at the top

        const char* const labels[] = {"确定", "取消"};
        for (int i = 0; i < 2; ++i) {
            UIButton* const button = form->addButton(piece(Rect(24, 0, 32, 16)), nullptr, 1);
            button->reload(piece(Rect(24, 0, 32, 16)));
            button->setScale(2.5f);
            // A button is 16 * 2.5 = 40 high, so steps of 46 leave a gap of 6.
            button->setPosition(46, -30 - 46.0f * static_cast<float>(i));
            // The text hangs under the button and is scaled with it, so size 9 appears as 22.5.
            UIImgBMFont* const text = form->addImgBMFont(button, "", 9, 40, 0, 1);
            text->setString(labels[i]);
            text->setPosition(7, 4);
        }
        // One button is disabled, so the picture covers both looks.
        form->buttons[1]->setEnabled(false);
        return form;
    }

    // Members are built in this order, before the constructor body, and destroyed in reverse, so
    // both scopes are in force while the asset is written and still when rows goes.
    testing_support::ScopedRenderState renderState;
    testing_support::ScopedFileRoots roots;
    engine::Texture* texture = nullptr;
    // Empty until dialog() runs, because the row piece can only be cut once the texture is loaded.
    std::optional<Rows> rows;
};

TEST_F(DialogGolden, ASmallDialogDrawsAsKept) {
    dialog();
    const std::optional<engine::Canvas> first = engine::Renderer::renderRunningScene();
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(testing_support::matchesGolden(first->pixels(), "ui/golden/dialog.png"));
    // Drawing must not change the scene, so a second pass is held against the first.
    const std::optional<engine::Canvas> second = engine::Renderer::renderRunningScene();
    EXPECT_EQ(second->pixels().data(), first->pixels().data());
}

}  // namespace
