#include "engine/actions/CallFunc.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

CallFunc* CallFunc::clone() const {
    return create(m_function);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float) {
    if (m_function) {
        // A copy: the call may drop the last reference to this action.
        const std::function<void()> function = m_function;
        const RefPtr<Node> node(target());
        function();
    }
}

}  // namespace engine
