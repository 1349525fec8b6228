#include "devhost/audio/AudioMachine.h"
#include "moduleframework/MMDeviceEventSubscriber.h"
#include "tests/support/DebugOutput.h"

#include <gmock/gmock.h>

using namespace Daemon;

namespace
{
class Subscriber : public testing::Test, public IMMDeviceEventSink
{
protected:
    void OnMMDeviceEvent(const MMDeviceEvent* event) override
    {
        m_kinds.push_back(static_cast<int>(event->kind));
        throw std::runtime_error("from the sink");
    }

    CComApartment m_apartment;
    DevHost::CAudioMachine m_machine;
    DevHost::ImportOverride m_attached = m_machine.Attach(GetModuleHandleW(nullptr));
    Testing::CDebugOutput m_output;
    CMMDeviceEventSubscriber m_subscriber;
    std::vector<int> m_kinds;
};

TEST_F(Subscriber, EveryNotificationReachesTheSinkAndNoExceptionComesBack)
{
    ASSERT_EQ(m_subscriber.Initialize(this), ErrorCode::NoError);
    IMMNotificationClient& client = *m_machine.subscribers.at(0);
    EXPECT_EQ(client.OnDeviceStateChanged(L"id", DEVICE_STATE_ACTIVE), S_OK);
    client.OnDeviceAdded(L"id");
    client.OnDeviceRemoved(L"id");
    client.OnDefaultDeviceChanged(eRender, eConsole, nullptr);
    client.OnPropertyValueChanged(L"id", {});
    EXPECT_TRUE(m_output.Contains(L"STL exception: from the sink"));

    m_subscriber.Uninitialize();
    m_subscriber.Uninitialize();
    client.OnDeviceAdded(L"late");
    EXPECT_THAT(m_kinds, testing::ElementsAre(0, 1, 2, 3, 4));
    EXPECT_TRUE(m_machine.subscribers.empty());
    EXPECT_EQ(m_machine.references, 0);
}

TEST_F(Subscriber, RefusedRegistrationKeepsNothing)
{
    m_machine.interceptor = [](std::string_view method, auto&) {
        return method.starts_with("Register") ? E_FAIL : S_OK;
    };
    EXPECT_EQ(m_subscriber.Initialize(this), ErrorCode::SystemError);
    EXPECT_TRUE(m_output.Contains(L"IMMDeviceEnumerator::RegisterEndpointNotificationCallback returned 0x80004005"));
    EXPECT_EQ(m_machine.references, 0);

    void* object = this;
    EXPECT_EQ(m_subscriber.QueryInterface(__uuidof(IMMDevice), &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(m_subscriber.QueryInterface(__uuidof(IMMNotificationClient), &object), S_OK);
    EXPECT_EQ(m_subscriber.Release(), 0U);
}
} // namespace
