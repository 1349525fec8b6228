#pragma once

// Holds the re-entrant lock around the text buffers of logging and reporting. It is the innermost lock of the library,
// and it needs neither set-up nor clean-up, so the destructors of other statics may log.
class CLogLock
{
public:
    CLogLock();
    ~CLogLock();
    CLogLock(const CLogLock&) = delete;
    CLogLock& operator=(const CLogLock&) = delete;

private:
    bool m_outermost;
};
