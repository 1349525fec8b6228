#include "datasystem/Monitor.h"
#include "foundation/diagnostics/Report.h"

namespace DataSystem
{
CNotificationCompletionList::~CNotificationCompletionList()
{
    for (const Entry& entry : m_entries)
        entry.completion->Complete(entry.argument);
}

ErrorCode CNotificationCompletionList::Queue(INotificationCompletion& completion, void* argument)
try
{
    m_entries.push_back({&completion, argument});
    return ErrorCode::NoError;
}
catch (const std::exception& exception)
{
    return ReportException("DataSystem::CNotificationCompletionList::Queue", exception);
}
} // namespace DataSystem
