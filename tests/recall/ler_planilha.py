#!/usr/bin/env python3
"""Reads a recall workbook back with openpyxl, an independent reader, and
prints what a user would meet as JSON: per sheet its header row (text and
bold), the frozen cell, the auto-filter's range, the column widths, and for
the first rows of data each cell's type and number format."""
import json
import sys

import openpyxl

livro = openpyxl.load_workbook(sys.argv[1])
saida = {"abas": livro.sheetnames, "planilhas": {}}
for aba in livro.worksheets:
    cabecalho = [c for c in aba[1]]
    linhas = []
    for linha in aba.iter_rows(min_row=2, max_row=min(aba.max_row, 40)):
        linhas.append([{"tipo": type(c.value).__name__, "formato": c.number_format,
                        "valor": c.value if isinstance(c.value, (int, float, str)) or c.value is None
                        else str(c.value)} for c in linha])
    larguras = []
    for i in range(1, len(cabecalho) + 1):
        letra = openpyxl.utils.get_column_letter(i)
        dim = aba.column_dimensions.get(letra)
        larguras.append(dim.width if dim is not None and dim.width else 0)
    saida["planilhas"][aba.title] = {
        "cabecalho": [c.value for c in cabecalho],
        "negrito": [bool(c.font and c.font.b) for c in cabecalho],
        "congelado": aba.freeze_panes,
        "filtro": aba.auto_filter.ref,
        "larguras": larguras,
        "linhas": linhas,
        "total": aba.max_row - 1,
    }
print(json.dumps(saida, ensure_ascii=False))
