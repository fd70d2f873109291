#pragma once

namespace lumen {

// The key a MsgDecoder scrambles with.
class MsgDecoderKey {
public:
    virtual ~MsgDecoderKey() = default;
    virtual void* getKeyPtr() = 0;
    virtual const void* getKeyPtr() const = 0;
    virtual int getKeySize() const = 0;
};

}  // namespace lumen
