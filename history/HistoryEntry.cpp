/*
 * Turns a remembered calculation into the texts shown, exported and stored, and reads the stored
 * form back. Field a has two meanings, and AsksForBound decides which: a bound in a probability
 * question, the probability in a bound question, where b holds the given end if the range has two.
 * RangeText and AnswerSentence build on that split, and HistoryTable assembles its rows from the
 * column texts. HistoryLine and HistoryEntryFromLine share their JSON keys, so a key changed in
 * one must change in the other.
 */
#include "history/HistoryEntry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "engine/Kinds.h"
#include "plot/GraphModel.h"

namespace {

// The range's formula with the bounds written in: each letter whose text is
// given stands for it.
QString FormulaWith(int range, const QString& aText, const QString& bText) {
  QString formula;
  // Works letter by letter over the original formula, so an inserted text is not searched again:
  // an A inside bText stays as typed. With an empty text the letter itself remains, which is how a
  // bound still sought shows up as A or B.
  for (const QChar c : RangeFormula(range)) {
    if (c == u'A' && !aText.isEmpty()) formula += aText;
    else if (c == u'B' && !bText.isEmpty()) formula += bText;
    else formula += c;
  }
  return formula;
}

// For a bound question: whether B is the bound asked for (two bounds, A
// fixed), and the formula with the given end written in and the probability.
bool FindsB(const HistoryEntry& e) { return UsesBoundB(e.range) && e.fixType == FixA; }

QString RangeText(const HistoryEntry& e) {
  const bool two = UsesBoundB(e.range);
  if (!e.AsksForBound()) return FormulaWith(e.range, e.a, two ? e.b : QString());
  // A bound question: field A holds the probability, B the given end.
  QString formula = two ? (FindsB(e) ? FormulaWith(e.range, e.b, QString()) : FormulaWith(e.range, QString(), e.b))
                        : RangeFormula(e.range);
  return formula + QStringLiteral(" = ") + e.a;
}

QString ParametersText(const HistoryEntry& e) {
  const DistributionRow* row = FindDistribution(e.distribution);
  if (!row) return e.parameters.join(QStringLiteral(", "));
  QStringList parts;
  const auto parameters = row->Parameters();
  for (int i = 0; i < e.parameters.size(); ++i) {
    // Values beyond the row's symbols are kept and labelled with a question mark: a third value 5
    // on a two-symbol row reads "? = 5".
    const QString symbol = i < static_cast<int>(parameters.size())
                               ? QString::fromUtf8(parameters[static_cast<std::size_t>(i)].symbol)
                               : QStringLiteral("?");
    parts.append(symbol + QStringLiteral(" = ") + e.parameters[i]);
  }
  return parts.join(QStringLiteral(", "));
}

QString DistributionName(const HistoryEntry& e) {
  const DistributionRow* row = FindDistribution(e.distribution);
  return row ? QString::fromUtf8(row->caption) : QString::number(e.distribution);
}

QString CsvField(const QString& field) {
  // Quotes only where a comma, quote or line break would split or garble the field; inner quotes
  // are doubled, so 5"x becomes "5""x".
  if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
    return field;
  QString quoted = field;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

// Tab-separated text gets no quoting here, so separators inside a field turn into spaces, one for
// each character; CR LF becomes two.
QString TsvField(QString field) {
  for (QChar& c : field)
    if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
  return field;
}

}  // namespace

bool HistoryEntry::AsksForBound() const { return IsInverseKind(distribution) || findBound; }

QString HistoryEntry::QuestionKey() const {
  const bool two = UsesBoundB(range);
  // Fields that the question does not use are blanked, so leftovers in b or fixType cannot make
  // two equal questions differ. The blanks still hold their places, which keeps the seven leading
  // slots fixed and lets the parameters, of varying number, come last. Numbers compare as typed: 1
  // and 1.0 give different keys. Time, decimals and answer take no part.
  QStringList key{QString::number(distribution), QString::number(range),
                  AsksForBound() && two ? QString::number(fixType) : QString(),
                  findBound ? QStringLiteral("f") : QString(), classic ? QStringLiteral("c") : QString(), a,
                  two ? b : QString()};
  key += parameters;
  return key.join(u'\x1f');
}

QString HistoryHeading(int column) {
  switch (column) {
    case HistoryTimeColumn: return QStringLiteral("Time");
    case HistoryDistributionColumn: return QStringLiteral("Distribution");
    case HistoryParametersColumn: return QStringLiteral("Parameters");
    case HistoryRangeColumn: return QStringLiteral("Range");
    case HistoryAnswerColumn: return QStringLiteral("Answer");
    case HistoryBoundProbabilityColumn: return QStringLiteral("P at Bound");
    default: return QString();
  }
}

QString HistoryColumnText(const HistoryEntry& e, int column) {
  switch (column) {
    case HistoryTimeColumn: {
      // The system's zone read once: a local time of the C library looks at
      // the zone's file for every row.
      static const QTimeZone local = QTimeZone::systemTimeZone();
      return e.time.toTimeZone(local).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case HistoryDistributionColumn: return DistributionName(e);
    case HistoryParametersColumn: return ParametersText(e);
    case HistoryRangeColumn: return RangeText(e);
    case HistoryAnswerColumn: return e.answer;
    case HistoryBoundProbabilityColumn: return e.boundProbability;
    default: return QString();
  }
}

QString AnswerSentence(const HistoryEntry& e) {
  const DistributionRow* base = BaseDistribution(e.distribution);
  const QString name = base ? QString::fromUtf8(base->graphName) : DistributionName(e);
  const QString parameters = ParametersText(e);
  const QString about = parameters.isEmpty() ? QStringLiteral(" for the %1").arg(name)
                                             : QStringLiteral(" for the %1 with %2").arg(name, parameters);
  if (!e.AsksForBound()) return FormulaWith(e.range, e.a, UsesBoundB(e.range) ? e.b : QString()) +
                                QStringLiteral(" = ") + e.answer + about;
  const QString letter = FindsB(e) ? QStringLiteral("B") : QStringLiteral("A");
  QString range = RangeText(e);
  if (!e.boundProbability.isEmpty()) {
    // A whole bound: the probability it gives, at least the one asked for.
    const QString formula = range.left(range.lastIndexOf(QStringLiteral(" = ")));
    range = QStringLiteral("%1 = %2 \u2265 %3").arg(formula, e.boundProbability, e.a);
  }
  return QStringLiteral("%1 = %2 gives %3").arg(letter, e.answer, range) + about;
}

QString HistoryTable(const std::vector<HistoryEntry>& entries, HistoryTextFormat format) {
  const bool csv = format == HistoryTextFormat::Csv;
  const QString end = csv ? QStringLiteral("\r\n") : QStringLiteral("\n");
  const auto line = [&](const QStringList& fields) {
    QStringList cells;
    for (const QString& f : fields) cells.append(csv ? CsvField(f) : TsvField(f));
    return cells.join(csv ? u',' : u'\t') + end;
  };
  QStringList headings;
  // Headings and cells run over the same column numbers from 0, so a new column needs a case in
  // both HistoryHeading and HistoryColumnText; otherwise it exports as empty.
  for (int c = 0; c < HistoryColumnCount; ++c) headings.append(HistoryHeading(c));
  QString text = line(headings);
  for (const HistoryEntry& e : entries) {
    QStringList fields;
    for (int c = 0; c < HistoryColumnCount; ++c) fields.append(HistoryColumnText(e, c));
    text += line(fields);
  }
  return text;
}

QByteArray HistoryLine(const HistoryEntry& e) {
  QJsonObject o;
  o.insert(QStringLiteral("time"), e.time.toUTC().toString(Qt::ISODateWithMs));
  o.insert(QStringLiteral("kind"), e.distribution);
  o.insert(QStringLiteral("range"), e.range);
  o.insert(QStringLiteral("fix"), e.fixType);
  o.insert(QStringLiteral("findBound"), e.findBound);
  o.insert(QStringLiteral("classic"), e.classic);
  o.insert(QStringLiteral("parameters"), QJsonArray::fromStringList(e.parameters));
  o.insert(QStringLiteral("a"), e.a);
  o.insert(QStringLiteral("b"), e.b);
  o.insert(QStringLiteral("decimals"), e.decimals);
  o.insert(QStringLiteral("answer"), e.answer);
  o.insert(QStringLiteral("boundProbability"), e.boundProbability);
  // The compact form has no line breaks, and JSON escapes those inside strings, so an entry stays
  // on one line. No line end is added here.
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<HistoryEntry> HistoryEntryFromLine(QByteArrayView line) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject o = document.object();
  // A missing key yields an undefined value, which fails the type test just as a wrong type does.
  const auto whole = [&o](const char* key, int least, int most) -> std::optional<int> {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (d != static_cast<int>(d) || d < least || d > most) return std::nullopt;
    return static_cast<int>(d);
  };
  const auto text = [&o](const char* key) -> std::optional<QString> {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString()) return std::nullopt;
    return v.toString();
  };
  HistoryEntry e;
  const auto time = text("time");
  const auto kind = whole("kind", 0, 1 << 20);
  const auto range = whole("range", 0, RangeTypeCount - 1);
  const auto fix = whole("fix", FixA, FixB);
  const auto decimals = whole("decimals", 0, 10);
  const auto a = text("a"), b = text("b"), answer = text("answer"), bound = text("boundProbability");
  const QJsonValue parameters = o.value(QLatin1String("parameters"));
  // One missing or unfit field rejects the whole line, so no half-filled entry gets out. The kind
  // is looked up last, after the test that it is there.
  if (!time || !kind || !range || !fix || !decimals || !a || !b || !answer || !bound || !parameters.isArray() ||
      !IsDistributionKind(*kind))
    return std::nullopt;
  e.time = QDateTime::fromString(*time, Qt::ISODateWithMs);
  if (!e.time.isValid()) return std::nullopt;
  e.time = e.time.toUTC();
  for (const QJsonValue v : parameters.toArray()) {
    if (!v.isString()) return std::nullopt;
    e.parameters.append(v.toString());
  }
  // Only the upper limit is checked; a shorter list passes, and ParametersText goes by the list's
  // own length.
  if (e.parameters.size() > MostParameters) return std::nullopt;
  e.distribution = *kind, e.range = *range, e.fixType = *fix, e.decimals = *decimals;
  // Unlike the fields above, these two flags may be absent: toBool then gives false and the line
  // is still accepted.
  e.findBound = o.value(QLatin1String("findBound")).toBool();
  e.classic = o.value(QLatin1String("classic")).toBool();
  e.a = *a, e.b = *b, e.answer = *answer, e.boundProbability = *bound;
  return e;
}
