/*
 * Keeps a text and its label in step, turns taps into editing and passes keyboard input on to a
 * delegate. Every text change ends in setText, which applies the length limit; keyboard changes
 * get there through changeText, which also tells the delegate. The box does not store whether it
 * has the keyboard: TextInput does, so the editing methods ask isEditing before they act. A tap is
 * followed by touch id from touchBegan to touchEnded, and leaving the stage drops both the touch
 * and the keyboard.
 */
#include "engine/gui/EditBox.h"

#include "engine/base/Create.h"
#include "engine/gui/TextInput.h"
#include "engine/gui/Utf8Text.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace engine {

namespace {

constexpr float kTextInset = 6;
constexpr float kDefaultFontSize = 20;

}  // namespace

EditBox* EditBox::create(Size size, Node* background) {
    return createInitialized<EditBox>(size, background);
}

EditBox::~EditBox() {
    // Detaches directly rather than through endEditing, so the delegate is not called with a box
    // that is being destroyed.
    TextInput::instance().detach(this);
}

bool EditBox::init(Size size, Node* background) {
    if (!TouchLayer::init()) {
        return false;
    }
    setAnchorPoint(Vec2());
    setContentSize(size);
    if (background) {
        m_background = background;
        background->setAnchorPoint(Vec2());
        background->setPosition(Vec2());
        background->setContentSize(size);
        // The negative order draws the background behind the label.
        addChild(background, -1);
    }
    m_label = SystemFontLabel::create("", "", kDefaultFontSize);
    if (!m_label) {
        return false;
    }
    // Anchored at the middle of its left edge: in a box 40 high the label sits at (6, 20) and
    // grows to the right.
    m_label->setAnchorPoint(Vec2(0, 0.5f));
    m_label->setPosition(kTextInset, size.height / 2);
    addChild(m_label);
    refreshLabel();
    return true;
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    if (m_label) {
        m_label->setFontName(fontName);
        m_label->setFontSize(fontSize);
    }
}

void EditBox::setText(const std::string& text) {
    m_text = m_maxLength > 0 ? utf8Prefix(text, static_cast<std::size_t>(m_maxLength)) : utf8Sanitized(text);
    refreshLabel();
}

void EditBox::setPlaceholder(const std::string& placeholder) {
    m_placeholder = placeholder;
    refreshLabel();
}

void EditBox::setMaxLength(int characters) {
    m_maxLength = characters > 0 ? characters : 0;
    // Setting the present text again cuts it to the new limit. This bypasses changeText, so the
    // delegate hears nothing of it.
    setText(m_text);
}

void EditBox::setFontColor(Color3B color) {
    m_fontColor = color;
    refreshLabel();
}

void EditBox::setPlaceholderColor(Color3B color) {
    m_placeholderColor = color;
    refreshLabel();
}

bool EditBox::isEditing() const {
    return TextInput::instance().focused() == this;
}

void EditBox::beginEditing() {
    if (isEditing()) {
        return;
    }
    TextInput& input = TextInput::instance();
    // The other box finishes first, so its editingEnded comes before this box's editingBegan. It
    // is held because that callback may release it.
    if (const RefPtr<EditBox> other = input.focused()) {
        other->endEditing();
    }
    input.attach(this);
    if (EditBoxDelegate* const delegate = m_delegate.get()) {
        // Keeps the delegate's object alive until the call returns, even if the callback drops the
        // last other reference to it.
        const RefPtr<Ref> hold(m_delegate.ref());
        delegate->editingBegan(*this);
    }
}

void EditBox::endEditing() {
    if (!isEditing()) {
        return;
    }
    // Detached before the delegate is told, so isEditing is already false inside editingEnded and
    // a nested endEditing returns at once.
    TextInput::instance().detach(this);
    if (EditBoxDelegate* const delegate = m_delegate.get()) {
        const RefPtr<Ref> hold(m_delegate.ref());
        delegate->editingEnded(*this);
    }
}

void EditBox::changeText(const std::string& text) {
    const std::string before = m_text;
    setText(text);
    // Compared after the limit was applied: typing into a full box changes nothing and sends no
    // textChanged.
    if (m_text == before) {
        return;
    }
    if (EditBoxDelegate* const delegate = m_delegate.get()) {
        const RefPtr<Ref> hold(m_delegate.ref());
        delegate->textChanged(*this, m_text);
    }
}

void EditBox::insertText(const std::string& typed) {
    if (!isEditing()) {
        return;
    }
    // Typed text that does not fit is cut; what is there already stays.
    std::string added = utf8Sanitized(typed);
    if (m_maxLength > 0) {
        const std::size_t used = utf8Length(m_text);
        // With a limit of 5 and 3 characters present, room is 2 and a typed "abcd" adds "ab". The
        // test before the subtraction keeps the unsigned value from wrapping.
        const std::size_t room = used < static_cast<std::size_t>(m_maxLength) ? m_maxLength - used : 0;
        added = utf8Prefix(added, room);
    }
    changeText(m_text + added);
}

void EditBox::deleteBackward() {
    if (isEditing()) {
        changeText(utf8DropLast(m_text));
    }
}

void EditBox::pressReturn() {
    if (!isEditing()) {
        return;
    }
    // The delegate may release the box in returnPressed, yet endEditing still has to run on it. If
    // the delegate ended the editing itself, that call does nothing.
    const RefPtr<EditBox> hold(this);
    if (EditBoxDelegate* const delegate = m_delegate.get()) {
        const RefPtr<Ref> holdDelegate(m_delegate.ref());
        delegate->returnPressed(*this);
    }
    endEditing();
}

void EditBox::refreshLabel() {
    if (!m_label) {
        return;
    }
    const bool empty = m_text.empty();
    m_label->setString(empty ? m_placeholder : m_text);
    m_label->setColor(empty ? m_placeholderColor : m_fontColor);
}

bool EditBox::isInside(const Touch& touch) const {
    const Vec2 local = convertToNodeSpace(touch.location());
    return Rect(Vec2(), contentSize()).contains(local);
}

bool EditBox::touchBegan(const Touch& touch) {
    if (!isVisibleInTree()) {
        return false;
    }
    if (m_trackedTouch == touch.id()) {
        return true;
    }
    // A second finger is refused while the first is still down. An id the dispatcher no longer
    // reports as active is forgotten, so a lost touch cannot lock the box.
    if (m_trackedTouch >= 0 && TouchDispatcher::instance().isTouchActive(m_trackedTouch)) {
        return false;
    }
    m_trackedTouch = -1;
    if (!isInside(touch)) {
        return false;
    }
    m_trackedTouch = touch.id();
    return true;
}

void EditBox::touchMoved(const Touch&) {}

void EditBox::touchEnded(const Touch& touch) {
    if (touch.id() != m_trackedTouch) {
        return;
    }
    // Cleared before beginEditing, whose delegate callback may start other work on this box.
    m_trackedTouch = -1;
    if (isInside(touch) && isVisibleInTree()) {
        beginEditing();
    }
}

void EditBox::touchCancelled(const Touch& touch) {
    if (touch.id() == m_trackedTouch) {
        m_trackedTouch = -1;
    }
}

void EditBox::onExit() {
    m_trackedTouch = -1;
    endEditing();
    TouchLayer::onExit();
}

}  // namespace engine
