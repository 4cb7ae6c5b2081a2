#!/usr/bin/env python3
"""Writes a-mano.xlsx, a-mano.ods and no-es-libro.zip: workbooks typed by hand with what the
spreadsheets' own files may hold besides plain cells (see the loader's tests). Only to remake
the fixtures: neither the build nor the tests run it."""
import os
import zipfile

os.chdir(os.path.dirname(os.path.abspath(__file__)))
NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
RNS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'

# The first sheet is reached through a relationship of another number, by an absolute target;
# a rich shared string with a phonetic run; an inline string; a formula's text; a number; a
# row with only column C; cells and a row without references.
XLSX = {
    '[Content_Types].xml': '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>',
    'xl/workbook.xml': f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<workbook xmlns="{NS}" xmlns:r="{RNS}"><sheets><sheet name="Pares" sheetId="1" r:id="rId7"/><sheet name="Otra" sheetId="2" r:id="rId1"/></sheets></workbook>',
    'xl/_rels/workbook.xml.rels': f'''<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="{RNS}/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId7" Type="{RNS}/worksheet" Target="/xl/worksheets/pares.xml"/>
<Relationship Id="rId9" Type="{RNS}/sharedStrings" Target="sharedStrings.xml"/></Relationships>''',
    'xl/sharedStrings.xml': f'''<?xml version="1.0" encoding="UTF-8"?><sst xmlns="{NS}" count="4" uniqueCount="4">
<si><t>Código actual</t></si>
<si><t>Código nuevo</t></si>
<si><r><rPr><b/></rPr><t>0001</t></r><r><t xml:space="preserve">002 </t></r><rPh sb="0" eb="1"><t>FON</t></rPh></si>
<si><t>CAB 1</t></si></sst>''',
    'xl/worksheets/pares.xml': f'''<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{NS}"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>
<row r="3"><c r="A3" t="inlineStr"><is><t>1001</t></is></c><c r="B3" t="str"><f>"TOR-"&amp;A3</f><v>TOR-1001</v></c></row>
<row r="4"><c r="A4"><v>1002</v></c><c r="B4" t="s"><v>2</v></c><c r="C4" t="inlineStr"><is><t>otra columna</t></is></c></row>
<row r="5"><c r="A5" t="s"><v>3</v></c></row>
<row r="6"><c r="C6"><v>7</v></c></row>
<row><c t="inlineStr"><is><t>1003</t></is></c><c t="inlineStr"><is><t>Ñ-1003</t></is></c></row>
</sheetData></worksheet>''',
}
OTRA = f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{NS}"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>2001</t></is></c><c r="B1" t="inlineStr"><is><t>NO</t></is></c></row></sheetData></worksheet>'

# Header rows, a repeated empty row, a note inside a cell, marked spaces and a span, a repeated
# row, a row with only column C, a row without column A, empty rows repeated to the sheet's
# end, and a second sheet.
ODS = '''<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.2">
<office:body><office:spreadsheet>
<table:table table:name="Pares">
<table:table-column table:number-columns-repeated="3"/>
<table:table-header-rows><table:table-row><table:table-cell office:value-type="string"><text:p>Articulo</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>Nuevo</text:p></table:table-cell></table:table-row></table:table-header-rows>
<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="3"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><office:annotation><dc:creator>X</dc:creator><text:p>una nota</text:p></office:annotation><text:p>CAB<text:s/>1</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>CAB<text:s text:c="2"/><text:span>01</text:span></text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="float" office:value="1001"><text:p>1001</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>TOR-1001</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell table:number-columns-repeated="2"/><table:table-cell office:value-type="string"><text:p>solo C</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell/><table:table-cell office:value-type="string"><text:p>SIN-ACTUAL</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
</table:table>
<table:table table:name="Otra"><table:table-row><table:table-cell office:value-type="string"><text:p>2001</text:p></table:table-cell><table:table-cell office:value-type="string"><text:p>NO</text:p></table:table-cell></table:table-row></table:table>
</office:spreadsheet></office:body></office:document-content>'''

with zipfile.ZipFile('a-mano.xlsx', 'w', zipfile.ZIP_DEFLATED) as z:
    for nombre, texto in XLSX.items():
        z.writestr(nombre, texto)
    z.writestr(zipfile.ZipInfo('xl/worksheets/sheet1.xml'), OTRA)  # stored, not deflated
with zipfile.ZipFile('a-mano.ods', 'w') as z:
    z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
    z.writestr('content.xml', ODS, compress_type=zipfile.ZIP_DEFLATED)
with zipfile.ZipFile('no-es-libro.zip', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('hola.txt', '1001,N1\n')
