#include "vekExpressionNode.h"

vekExpressionNode::vekExpressionNode(char kind, double value, vekExpressionNode* left, vekExpressionNode* right)
    : m_left(left)
    , m_right(right)
    , m_value(value)
    , m_kind(kind)
{
}

vekExpressionNode::~vekExpressionNode()
{
    // Operators are chained through their left children, one per operator of the text:
    // take the chain apart here instead of recursing once per link.
    vekExpressionNode* next = m_left;
    m_left = nullptr;
    while (next)
    {
        vekExpressionNode* node = next;
        next = node->m_left;
        node->m_left = nullptr;
        delete node;
    }
    delete m_right;
}
