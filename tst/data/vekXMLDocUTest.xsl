<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output encoding="iso-8859-1" method="text"/>
  <xsl:param name="paramTest" select="'default'"/>
  <xsl:template match="TestRoot">
    <xsl:value-of select="$paramTest"/>
  </xsl:template>
</xsl:stylesheet>
