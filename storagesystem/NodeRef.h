#pragma once

#include <concepts>
#include <utility>

namespace StorageSystem
{
// Holds one reference on anything that has `AddRef` and `Release`.
template <class Node>
class NodeRef
{
public:
    NodeRef() = default;

    // Adds a reference; null gives an empty holder.
    explicit NodeRef(Node* node) : m_node(node)
    {
        if (m_node)
            m_node->AddRef();
    }

    // Takes over a reference that the caller owns.
    static NodeRef Adopt(Node* node)
    {
        NodeRef reference;
        reference.m_node = node;
        return reference;
    }

    NodeRef(const NodeRef& other) : NodeRef(other.m_node) {}
    NodeRef(NodeRef&& other) noexcept : m_node(other.Detach()) {}

    template <std::derived_from<Node> Derived>
    NodeRef(NodeRef<Derived>&& other) noexcept : m_node(other.Detach())
    {
    }

    ~NodeRef() { Reset(); }

    NodeRef& operator=(NodeRef other) noexcept
    {
        std::swap(m_node, other.m_node);
        return *this;
    }

    explicit operator bool() const { return m_node != nullptr; }
    Node* Get() const { return m_node; }
    Node* operator->() const { return m_node; }
    Node& operator*() const { return *m_node; }

    // Hands the reference to the caller.
    [[nodiscard]] Node* Detach() { return std::exchange(m_node, nullptr); }

    // The holder is empty before the release runs, so the release may reach it again or destroy it.
    void Reset()
    {
        if (Node* node = Detach())
            node->Release();
    }

private:
    Node* m_node = nullptr;
};
} // namespace StorageSystem
