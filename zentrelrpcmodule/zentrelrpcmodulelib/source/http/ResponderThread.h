#pragma once

#include "zentrelrpcmodule/zentrelrpcmodulelib/source/http/HttpResponder.h"

namespace ZentrelRPC
{
// Runs the responder until it is destroyed, which may be under the loader lock. A thread cannot end while that lock is
// held, so joining one would deadlock; a thread-pool callback can return, and the pool says when it has left our code.
class CResponderThread
{
public:
    CResponderThread();
    ~CResponderThread();

    // Once. Returns when the responder listens or has given up; throws when it cannot be run at all.
    // `context` and `lastToastId` outlive this object.
    void Start(CHttpResponderContext& context, std::uint16_t port, std::wstring& lastToastId);

private:
    struct Run;

    static void CALLBACK Body(PTP_CALLBACK_INSTANCE instance, void* argument);

    std::unique_ptr<Run> m_run;
};
} // namespace ZentrelRPC
