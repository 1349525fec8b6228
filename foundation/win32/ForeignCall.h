#pragma once

namespace Detail
{
void CallForeign(void (*call)(void* context), void* context);
} // namespace Detail

// Runs a call into one of the product's other binaries. Their C++ exceptions follow the Microsoft ABI, which no
// `catch` of ours sees, not even `catch (...)`; such an exception comes out of here as a `std::runtime_error`.
// It runs no destructor on its way, so `call` holds nothing that needs one.
template <class Call>
void CallForeign(Call call)
{
    Detail::CallForeign([](void* context) { (*static_cast<Call*>(context))(); }, &call);
}
