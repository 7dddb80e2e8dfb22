/*
 * Copies a page field by field, so a field added to the class must be added here too; the
 * defaulted copy constructor picks it up by itself.
 */
#include "vekWizardPage.h"

vekWizardPage& vekWizardPage::operator=(const vekWizardPage& other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_name = other.m_name;
    m_secondText = other.m_secondText;
    m_value1 = other.m_value1;
    m_value2 = other.m_value2;
    m_moves = other.m_moves;
    m_state = other.m_state;
    m_thirdText = other.m_thirdText;
    m_alternative = other.m_alternative;
    m_picture = other.m_picture;
    m_alternativePicture = other.m_alternativePicture;
    m_value3 = other.m_value3;
    return *this;
}
