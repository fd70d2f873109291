#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/label/SystemFontLabel.h"
#include "engine/touch/TouchLayer.h"
#include "engine/touch/WeakInterface.h"

namespace engine {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editingBegan(EditBox& box) { (void)box; }
    virtual void textChanged(EditBox& box, const std::string& text) {
        (void)box;
        (void)text;
    }
    virtual void editingEnded(EditBox& box) { (void)box; }
    // The keyboard's return key (Done, Send, ...) was pressed; editing ends after it.
    virtual void returnPressed(EditBox& box) { (void)box; }
};

// A one-line text field over a background. A tap on it (a touch that lands
// and is lifted inside it) starts editing: the field takes the keyboard
// (TextInput), whose typed text, deletions and return key reach it until
// editing ends. The text is well-formed UTF-8 and never longer than the
// maximum length, counted in characters; a typed text that does not fit is
// cut at a character boundary. Like a scroll view, an edit box is usually
// driven by the dialog that embeds it, so its own touch registration is off.
class EditBox : public TouchLayer {
public:
    enum class ReturnKey { Default, Done, Send, Search, Go };

    // The background (usually a nine-slice sprite) is stretched to the size.
    static EditBox* create(Size size, Node* background);
    using TouchLayer::init;
    bool init(Size size, Node* background);
    ~EditBox() override;

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    // In characters; 0 for no limit. Shortens the present text.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int characters);
    ReturnKey returnKey() const { return m_returnKey; }
    void setReturnKey(ReturnKey key) { m_returnKey = key; }

    // The text is shown in the system font, left in the box and centred on its height.
    void setFont(const std::string& fontName, float fontSize);
    void setFontColor(Color3B color);
    void setPlaceholderColor(Color3B color);
    // Shows the text, or the placeholder while the text is empty.
    SystemFontLabel* label() const { return m_label; }
    Node* background() const { return m_background.get(); }

    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* delegate() const { return m_delegate.get(); }

    bool isEditing() const;
    void beginEditing();
    void endEditing();

    // From the keyboard while editing.
    void insertText(const std::string& typed);
    void deleteBackward();
    void pressReturn();

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void onExit() override;

private:
    void changeText(const std::string& text);
    void refreshLabel();
    bool isInside(const Touch& touch) const;

    RefPtr<Node> m_background;
    SystemFontLabel* m_label = nullptr;
    std::string m_text;
    std::string m_placeholder;
    int m_maxLength = 0;
    ReturnKey m_returnKey = ReturnKey::Default;
    Color3B m_fontColor = Color3B::white();
    Color3B m_placeholderColor = Color3B(128, 128, 128);
    WeakInterface<EditBoxDelegate> m_delegate;
    int m_trackedTouch = -1;
};

}  // namespace engine
