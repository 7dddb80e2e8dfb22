<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:math="http://exslt.org/math" extension-element-prefixes="math">
  <xsl:output method="text"/>
  <xsl:template match="/Test">
    <xsl:if test="math:sqrt(16) = 4 and math:power(2, 3) = 8">EXSLT maths function succesfully applied</xsl:if>
  </xsl:template>
</xsl:stylesheet>
