// Every localisation key the sources ask for has a text in the English table. The keys are read
// from the sources themselves: literals handed to the lookup, and literals that reach it through
// key fields, key-returning functions, key tables and key parameters. A key without a text shows
// as the raw key on screen, so a missing one fails here rather than in front of a learner.

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QString sourceRoot = QStringLiteral(QUILLO_SOURCE_DIR);

// Keys that reach the lookup in ways the reader below does not follow: built at run time, or held
// in pairs and local tables. Each is a value the code can hand to the lookup.
const char* const knownIndirectKeys[] = {
    // The estimated time: "%@ Hour" or "%@ Hours" by the number.
    "%@ Hour", "%@ Hours",
    // The goal picker's rows.
    "Casual", "Regular", "Pro", "Insane",
    // The rejected credential of the sign-in form.
    "InvalidEmail", "InvalidPassword"};

// The source text with its comments blanked out (string literals kept, lines kept).
QString withoutComments(const QString& text) {
    QString out = text;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c == u'"' || c == u'\'') {
            for (++i; i < n && text[i] != c; ++i) {
                if (text[i] == u'\\')
                    ++i;
            }
            ++i;
        } else if (text.mid(i, 2) == u"//") {
            for (; i < n && text[i] != u'\n'; ++i)
                out[i] = u' ';
        } else if (text.mid(i, 2) == u"/*") {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            for (; i < stop; ++i) {
                if (text[i] != u'\n')
                    out[i] = u' ';
            }
        } else {
            ++i;
        }
    }
    return out;
}

// The position of the first `stop` character outside brackets and literals from `from`, or of the
// bracket that closes the one `from` is inside; an empty `stop` looks for that bracket only.
qsizetype spanTo(const QString& text, qsizetype from, QStringView stop) {
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            for (++i; i < text.size() && text[i] != u'"'; ++i) {
                if (text[i] == u'\\')
                    ++i;
            }
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth < 0)
                return i;
        } else if (depth == 0 && stop.contains(c)) {
            return i;
        }
    }
    return text.size();
}

// The top-level comma-separated parts of a bracket's content starting at `from`.
QStringList argumentsFrom(const QString& text, qsizetype from) {
    QStringList parts;
    for (qsizetype start = from;;) {
        const qsizetype end = spanTo(text, start, u",");
        parts.append(text.mid(start, end - start));
        if (end >= text.size() || text[end] != u',')
            return parts;
        start = end + 1;
    }
}

QStringList literalsIn(const QString& text) {
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList found;
    for (auto it = literal.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1));
    return found;
}

QStringList identifiersIn(const QString& text) {
    static const QRegularExpression identifier(QStringLiteral(R"(\b[A-Za-z_]\w*\b)"));
    QStringList found;
    for (auto it = identifier.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}

bool isKeyName(const QString& name) {
    return name.endsWith(u"Key") &&
           !QRegularExpression(QStringLiteral("^k[A-Z]")).match(name).hasMatch();
}

// Whether a parameter list's part declares `name`: a type and the name, no call or member access.
bool declares(const QString& part, const QString& name) {
    const QString declaration = part.section(u'=', 0, 0);
    if (declaration.contains(u'(') || declaration.contains(u'.') || declaration.contains(u"->"))
        return false;
    const QStringList words = identifiersIn(declaration);
    return words.size() >= 2 && words.last() == name;
}

// Reads the keys out of the sources.
class KeyReader {
public:
    explicit KeyReader(const QString& root) {
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                m_files.insert(path, withoutComments(QString::fromUtf8(file.readAll())));
        }
    }

    qsizetype fileCount() const { return m_files.size(); }

    // Key -> a file that asks for it.
    QHash<QString, QString> keys() {
        readLookups();
        // Names found while following one name lead to more: follow them until none is new.
        while (!m_pending.isEmpty()) {
            const auto [name, file] = m_pending.takeFirst();
            followName(name, file);
        }
        return m_keys;
    }

private:
    void addKeys(const QString& text, const QString& file) {
        for (const QString& key : literalsIn(text))
            m_keys.insert(key, file);
    }

    // A name that holds keys: a `...Key` name anywhere, any other name within its own file.
    void addNamesFrom(const QString& text, const QString& file) {
        for (const QString& name : identifiersIn(text)) {
            const QString scope = isKeyName(name) ? QString() : file;
            if (name == u"QStringLiteral" || name == u"QLatin1String" || name == u"fromLatin1" ||
                name == u"QString")
                continue;
            if (!m_followed.contains({name, scope})) {
                m_followed.insert({name, scope});
                m_pending.append({name, scope});
            }
        }
    }

    void addKeyNamesFrom(const QString& text) {
        for (const QString& name : identifiersIn(text)) {
            if (isKeyName(name))
                addNamesFrom(name, QString());
        }
    }

    void readLookups() {
        static const QRegularExpression lookup(
            QStringLiteral(R"(\b(?:localizedString|localizedFormat|localized)\s*\()"));
        for (auto file = m_files.cbegin(); file != m_files.cend(); ++file) {
            const QString& text = file.value();
            for (auto it = lookup.globalMatch(text); it.hasNext();) {
                const auto match = it.next();
                const qsizetype end = spanTo(text, match.capturedEnd(), u",");
                const QString argument = text.mid(match.capturedEnd(), end - match.capturedEnd());
                if (literalsIn(argument).isEmpty())
                    addNamesFrom(argument, file.key());
                else
                    addKeys(argument, file.key());
            }
        }
    }

    QList<std::pair<QString, QString>> filesIn(const QString& scope) const {
        QList<std::pair<QString, QString>> files;
        for (auto file = m_files.cbegin(); file != m_files.cend(); ++file) {
            if (scope.isEmpty() || file.key() == scope)
                files.append({file.key(), file.value()});
        }
        return files;
    }

    void followName(const QString& name, const QString& scope) {
        const QString n = QRegularExpression::escape(name);
        const QRegularExpression assignment(QStringLiteral("(?<![\\w])") + n +
                                            QStringLiteral("\\s*=(?!=)"));
        const QRegularExpression function(
            QStringLiteral("\\b") + n + QStringLiteral("\\s*\\(([^;{)]*)\\)\\s*(?:const\\s*)?\\{"));
        static const QRegularExpression opening(QStringLiteral(R"(\b(\w+)\s*\()"));
        static const QRegularExpression structure(QStringLiteral(R"(\bstruct\s+(\w+)\s*\{)"));
        for (const auto& [path, text] : filesIn(scope)) {
            if (!text.contains(name))
                continue;
            // name = ...;
            for (auto it = assignment.globalMatch(text); it.hasNext();) {
                const auto match = it.next();
                const qsizetype end = spanTo(text, match.capturedEnd(), u";");
                addKeys(text.mid(match.capturedEnd(), end - match.capturedEnd()), path);
            }
            // A function of that name: what it returns.
            for (auto it = function.globalMatch(text); it.hasNext();)
                readReturns(text, it.next().capturedEnd(), path, -1);
            // A parameter of that name: the argument in that place at every call.
            for (auto it = opening.globalMatch(text); it.hasNext();) {
                const auto match = it.next();
                const QStringList parts = argumentsFrom(text, match.capturedEnd());
                for (qsizetype index = 0; index < parts.size(); ++index) {
                    if (declares(parts[index], name))
                        readArguments(match.captured(1), index, scope);
                }
            }
            // A member of that name: the value in that place of every aggregate of the struct.
            if (!scope.isEmpty())
                continue;
            for (auto it = structure.globalMatch(text); it.hasNext();) {
                const auto match = it.next();
                const qsizetype end = spanTo(text, match.capturedEnd(), u"");
                QStringList members;
                for (const QString& member :
                     text.mid(match.capturedEnd(), end - match.capturedEnd()).split(u';')) {
                    if (!member.trimmed().isEmpty() && !member.contains(u'('))
                        members.append(member);
                }
                for (qsizetype index = 0; index < members.size(); ++index) {
                    const QStringList words = identifiersIn(members[index].section(u'=', 0, 0));
                    if (!words.isEmpty() && words.last() == name)
                        readAggregates(match.captured(1), index);
                }
            }
        }
    }

    // The `return` statements of the body opening at `from`; with an index, only that place of a
    // returned aggregate.
    void readReturns(const QString& text, qsizetype from, const QString& path, qsizetype index) {
        static const QRegularExpression returned(QStringLiteral(R"(\breturn\b\s*)"));
        const qsizetype end = spanTo(text, from, u"");
        const QString body = text.mid(from, end - from);
        for (auto it = returned.globalMatch(body); it.hasNext();) {
            const auto match = it.next();
            const qsizetype stop = spanTo(body, match.capturedEnd(), u";");
            const QString value = body.mid(match.capturedEnd(), stop - match.capturedEnd());
            if (index < 0) {
                addKeys(value, path);
                addKeyNamesFrom(value);
            } else if (value.startsWith(u'{')) {
                addKeys(argumentsFrom(body, match.capturedEnd() + 1).value(index), path);
            }
        }
    }

    // The arguments in that place of the calls of the function: its literals, and the key names
    // it passes on. A file's own helper is called in that file only.
    void readArguments(const QString& function, qsizetype index, const QString& scope) {
        const QRegularExpression call(QStringLiteral("\\b") + QRegularExpression::escape(function) +
                                      QStringLiteral("\\s*\\("));
        for (const auto& [path, text] : filesIn(scope)) {
            for (auto it = call.globalMatch(text); it.hasNext();) {
                const QString argument = argumentsFrom(text, it.next().capturedEnd()).value(index);
                addKeys(argument, path);
                addKeyNamesFrom(argument);
            }
        }
    }

    // `S name{...}`, `S name = {...}`, `S name[] = {{...}, ...}` and `return {...}` in functions
    // that return S.
    void readAggregates(const QString& structName, qsizetype index) {
        const QString s = QRegularExpression::escape(structName);
        const QRegularExpression variable(
            QStringLiteral("\\b") + s +
            QStringLiteral("\\s+\\w+\\s*(\\[[^\\]]*\\])?\\s*=?\\s*\\{"));
        const QRegularExpression function(
            QStringLiteral("\\b") + s +
            QStringLiteral("\\s+[\\w:]+\\s*\\([^;{)]*\\)\\s*(?:const\\s*)?\\{"));
        for (auto file = m_files.cbegin(); file != m_files.cend(); ++file) {
            const QString& text = file.value();
            for (auto it = variable.globalMatch(text); it.hasNext();) {
                const auto match = it.next();
                if (match.captured(1).isEmpty()) {
                    addKeys(argumentsFrom(text, match.capturedEnd()).value(index), file.key());
                    continue;
                }
                for (const QString& element : argumentsFrom(text, match.capturedEnd())) {
                    const QString trimmed = element.trimmed();
                    if (trimmed.startsWith(u'{'))
                        addKeys(argumentsFrom(trimmed, 1).value(index), file.key());
                }
            }
            for (auto it = function.globalMatch(text); it.hasNext();)
                readReturns(text, it.next().capturedEnd(), file.key(), index);
        }
    }

    QHash<QString, QString> m_files;
    QHash<QString, QString> m_keys;
    QList<std::pair<QString, QString>> m_pending;
    QSet<std::pair<QString, QString>> m_followed;
};

QJsonObject englishTable() {
    QFile file(sourceRoot + QStringLiteral("/resources/strings/en.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

TEST(LocalizationKeys, EveryKeyTheSourcesAskForHasAnEnglishText) {
    KeyReader reader(sourceRoot + QStringLiteral("/src"));
    ASSERT_GT(reader.fileCount(), 0) << "no sources under " << sourceRoot.toStdString();
    const QJsonObject english = englishTable();
    ASSERT_FALSE(english.isEmpty());

    QHash<QString, QString> keys = reader.keys();
    // Each way a key travels to the lookup is followed: a reader that lost one would pass with
    // keys missing.
    const char* const routes[] = {
        "Remove",               // a literal handed to the lookup
        "WelcomeBack",          // assigned to a key field
        "unknown_streak",       // returned by a key function
        "Contact",              // a table of keys behind a key function
        "errorSharingFacebook", // a key parameter
        "BadConnectionTitle",   // an aggregate returned with a key member
        "TouchToContinue",      // an aggregate variable with a key member
    };
    for (const char* key : routes)
        EXPECT_TRUE(keys.contains(QLatin1String(key))) << "the reader misses " << key;

    for (const char* key : knownIndirectKeys)
        keys.insert(QLatin1String(key), QStringLiteral("(known value)"));
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        EXPECT_TRUE(english.value(it.key()).isString())
            << "no English text for \"" << it.key().toStdString() << "\", asked for in "
            << it.value().toStdString();
    }
}

} // namespace
