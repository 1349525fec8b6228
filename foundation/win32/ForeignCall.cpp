#include "foundation/win32/ForeignCall.h"

#include <windows.h>

#include <stdexcept>

extern "C"
{
    // Anything else, a crash included, goes on to the host's handlers.
    LONG ZentrelFilterForeignException(const EXCEPTION_POINTERS* exception)
    {
        constexpr DWORD kMicrosoftCppException = 0xE06D7363;
        return exception->ExceptionRecord->ExceptionCode == kMicrosoftCppException ? EXCEPTION_EXECUTE_HANDLER
                                                                                   : EXCEPTION_CONTINUE_SEARCH;
    }

    bool ZentrelTryCall(void (*call)(void*), void* context);
}

// This compiler has no `__try`, so here is by hand:
//     __try { call(context); return true; } __except (ZentrelFilterForeignException(...)) { return false; }
asm(R"(
    .text
    .globl ZentrelTryCall
    .seh_proc ZentrelTryCall
ZentrelTryCall:
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    .seh_handler __C_specific_handler, @except
    movq %rcx, %rax
    movq %rdx, %rcx
.Lguarded:
    call *%rax
    movl $1, %eax
    jmp .Lleave
.Lcaught:
    xorl %eax, %eax
.Lleave:
    addq $40, %rsp
    ret
    .seh_handlerdata
    .long 1
    .rva .Lguarded, .Lcaught, ZentrelFilterForeignException, .Lcaught
    .text
    .seh_endproc
)");

void Detail::CallForeign(void (*call)(void*), void* context)
{
    if (!ZentrelTryCall(call, context))
        throw std::runtime_error("an exception of another library");
}
