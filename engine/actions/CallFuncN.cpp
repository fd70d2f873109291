/*
 * Wraps a function taking the target as an instant action; its reverse is a plain copy, and an
 * empty function is skipped.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

CallFuncN* CallFuncN::clone() const {
    return create(m_function);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

void CallFuncN::update(float) {
    if (m_function) {
        // Copied because the call may release this action, and m_function with it.
        const std::function<void(Node*)> function = m_function;
        const RefPtr<Node> node(target());
        function(node.get());
    }
}

}  // namespace engine
