#pragma once

namespace Common
{
// The base of every interface that another binary implements or calls.
//
// Those binaries follow the Microsoft C++ ABI, in which a virtual destructor takes one table slot; under MinGW it takes
// two, and every later slot would be off by one. So slot 0 is declared here as an ordinary function, and an interface
// derived from this one has a protected non-virtual destructor. It also has no overloads and returns no structures,
// where the two ABIs differ as well, and no exception may cross it.
class IBinaryInterface
{
public:
    // Bit 0 of the flags means "also free". Each side destroys only what it made, so the request is ignored: the
    // objects that we hand out are statics or members, and they outlive whatever the other side does with them.
    virtual void* DeletingDestructor(unsigned /*flags*/) noexcept { return this; }

protected:
    ~IBinaryInterface() = default;
};
} // namespace Common
