#pragma once
// One node of a parsed arithmetic expression: a number, a function of its left child or a
// binary operator of its two children. A node owns its children.

#include <cstdint>

class vekExpressionNode
{
public:
    // Kinds besides the function indexes 0 to 16 (14 is the constant pi).
    static constexpr char NUMBER = '@';

    vekExpressionNode(char kind, double value, vekExpressionNode* left = nullptr, vekExpressionNode* right = nullptr);
    vekExpressionNode(const vekExpressionNode&) = delete;
    vekExpressionNode& operator=(const vekExpressionNode&) = delete;
    // Deletes the children first; long chains of left children go without deep recursion.
    ~vekExpressionNode();

    vekExpressionNode* m_left;
    vekExpressionNode* m_right;
    double m_value;
    char m_kind;
};
