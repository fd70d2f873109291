// The adders with which dialogs and list cells build their contents.
#include "ui/UIForm.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIInput.h"
#include "ui/UILabel.h"
#include "ui/UIStretchImage.h"
#include "ui/UIStretchImage2.h"
#include "ui/UIThreeImage.h"
#include "ui/UIThreeImage2.h"

template <class Widget>
Widget* UIForm::attach(engine::Node* parent, Widget* widget, int z) {
    if (widget && parent) {
        parent->addChild(widget, z);
    }
    return widget;
}

UIButton* UIForm::addButton(engine::SpriteFrame* frame, UIButton::Callback callback, int z) {
    return addButton(this, frame, std::move(callback), z);
}

UIButton* UIForm::addButton(engine::Node* parent, engine::SpriteFrame* frame, UIButton::Callback callback, int z) {
    UIButton* const button = attach(parent, UIButton::create(frame, std::move(callback)), z);
    if (button) {
        buttons.emplace_back(button);
    }
    return button;
}

UIImage* UIForm::addImage(engine::SpriteFrame* frame, int z) {
    return addImage(this, frame, z);
}

UIImage* UIForm::addImage(engine::Node* parent, engine::SpriteFrame* frame, int z) {
    return attach(parent, UIImage::create(frame), z);
}

UIThreeImage* UIForm::addThreeImage(engine::SpriteFrame* left, engine::SpriteFrame* middle, engine::SpriteFrame* right,
                                    int maxWidth) {
    return attach(this, UIThreeImage::create(left, middle, right, maxWidth), 0);
}

UIThreeImage2* UIForm::addThreeImage2(engine::SpriteFrame* frame, int maxWidth, const engine::Rect& capRect, int z) {
    return addThreeImage2(this, frame, maxWidth, capRect, z);
}

UIThreeImage2* UIForm::addThreeImage2(engine::Node* parent, engine::SpriteFrame* frame, int maxWidth,
                                      const engine::Rect& capRect, int z) {
    return attach(parent, UIThreeImage2::create(frame, maxWidth, capRect), z);
}

UIStretchImage* UIForm::addStretchImage(engine::SpriteFrame* frame, int width, int height) {
    return attach(this, UIStretchImage::create(frame, width, height), 0);
}

UIStretchImage2* UIForm::addStretchImage2(engine::SpriteFrame* frame, int width, int height) {
    return attach(this, UIStretchImage2::create(frame, width, height), 0);
}

UIInput* UIForm::addInput(engine::Size size, engine::SpriteFrame* frame) {
    return addInput(this, size, frame);
}

UIInput* UIForm::addInput(engine::Node* parent, engine::Size size, engine::SpriteFrame* frame) {
    UIInput* const input = attach(parent, UIInput::create(size, frame), 0);
    if (input) {
        embeddedLayers.emplace_back(input->editBox);
    }
    return input;
}

UIImgBMFont* UIForm::addImgBMFont(const std::string& text, int size, int width, int alignment, int z, int unused) {
    return addImgBMFont(this, text, size, width, alignment, z, unused);
}

UIImgBMFont* UIForm::addImgBMFont(engine::Node* parent, const std::string& text, int size, int width, int alignment,
                                  int z, int) {
    return attach(parent, UIImgBMFont::create(text, size, width, alignment, -1), z);
}

UIImgFont* UIForm::addImgFont(const std::string& fontName, int size, int maxWidth, int alignment, int z,
                              int centreHeight) {
    return attach(this, UIImgFont::create(fontName, size, maxWidth, alignment, centreHeight), z);
}

UIImgFont* UIForm::addImgFont(engine::Node* parent, const std::string& fontName, int size, int maxWidth, int alignment,
                              int z) {
    return attach(parent, UIImgFont::create(fontName, size, maxWidth, alignment, UIImgFont::kNoCentring), z);
}

UILabel* UIForm::addLabel(const std::string& fontName, int size, int alignment, int width, int verticalAlignment,
                          int z) {
    return addLabel(this, fontName, size, alignment, width, verticalAlignment, z);
}

UILabel* UIForm::addLabel(engine::Node* parent, const std::string& fontName, int size, int alignment, int width,
                          int verticalAlignment, int z) {
    return attach(parent, UILabel::create(fontName, size, alignment, width, verticalAlignment), z == 0 ? 1 : z);
}
