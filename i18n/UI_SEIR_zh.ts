<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/app/main_window.ui" line="34"/>
        <source>模型与参数</source>
        <translation>模型与参数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="67"/>
        <source>点击显示逻辑模型图</source>
        <translation>点击显示逻辑模型图</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="70"/>
        <source>点击切换模型图与数据图</source>
        <translation>点击切换模型图与数据图</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="89"/>
        <source>人群参数</source>
        <translation>人群参数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="109"/>
        <source>初始</source>
        <translation>初始</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="119"/>
        <source>如选中,可修改数据,支持&apos;+0.2&apos;,代表每天加0.2人</source>
        <translation>如选中,可修改数据,支持&apos;+0.2&apos;,代表每天加0.2人</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="122"/>
        <source>当前</source>
        <translation>当前</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="132"/>
        <source>显示</source>
        <translation>显示</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="139"/>
        <source>目标</source>
        <translation>目标</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="146"/>
        <source>总人数</source>
        <translation>总人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="160"/>
        <source>当前存活人数</source>
        <translation>当前存活人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="173"/>
        <source>是否显示移除人数</source>
        <translation>是否显示移除人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="190"/>
        <source>易感人数(S)</source>
        <translation>易感人数(S)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="197"/>
        <source>容易被感染的人数</source>
        <translation>容易被感染的人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="217"/>
        <source>是否显示易感人数</source>
        <translation>是否显示易感人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="227"/>
        <source>实际数据确感人数新增线</source>
        <translation>实际数据确感人数新增线</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="237"/>
        <source>潜伏期人数,不知其患病</source>
        <translation>潜伏期人数,不知其患病</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="240"/>
        <source>潜伏人数(E)</source>
        <translation>潜伏人数(E)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="247"/>
        <source>未发病,具有传染性,无隔离,危险!</source>
        <translation>未发病,具有传染性,无隔离,危险!</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="267"/>
        <source>是否显示潜伏人数</source>
        <translation>是否显示潜伏人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="277"/>
        <source>预测中的确感人数新增线</source>
        <translation>预测中的确感人数新增线</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="292"/>
        <source>模型内代表确定感染的人数I,里面去除了R(治愈者+死亡者),官方的数据里面是历史累积的确诊人数I&apos;,包含了移除者. 可点击切换显示类型</source>
        <translation>模型内代表确定感染的人数I,里面去除了R(治愈者+死亡者),官方的数据里面是历史累积的确诊人数I&apos;,包含了移除者. 可点击切换显示类型</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="295"/>
        <source>确感人数(I)</source>
        <translation>确感人数(I)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="305"/>
        <source>已发病的人,被完全隔离,无传染性</source>
        <translation>已发病的人,被完全隔离,无传染性</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="325"/>
        <source>是否显示感染人数</source>
        <translation>是否显示感染人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="335"/>
        <source>是否显示导入的感染人数</source>
        <translation>是否显示导入的感染人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="345"/>
        <location filename="../src/app/main_window.ui" line="355"/>
        <location filename="../src/app/main_window.ui" line="395"/>
        <location filename="../src/app/main_window.ui" line="405"/>
        <source>治愈人数(H)+死亡人数(D)=移除人数(R)</source>
        <translation>治愈人数(H)+死亡人数(D)=移除人数(R)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="348"/>
        <source>治愈人数(H)</source>
        <translation>治愈人数(H)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="375"/>
        <source>是否显示治愈人数</source>
        <translation>是否显示治愈人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="385"/>
        <source>是否显示导入的治愈人数</source>
        <translation>是否显示导入的治愈人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="398"/>
        <source>死亡人数(D)</source>
        <translation>死亡人数(D)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="425"/>
        <source>是否显示死亡人数</source>
        <translation>是否显示死亡人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="438"/>
        <source>是否显示导入死亡人数</source>
        <translation>是否显示导入死亡人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="467"/>
        <source>选中时仿真时更新图表,速度慢;不选中,仿真完再更新图表,速度快</source>
        <translation>选中时仿真时更新图表,速度慢;不选中,仿真完再更新图表,速度快</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="470"/>
        <source>仿真时更新图表</source>
        <translation>仿真时更新图表</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="486"/>
        <source>归一化,所有数据除以总人数</source>
        <translation>归一化,所有数据除以总人数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="489"/>
        <source>纵坐标归一化</source>
        <translation>纵坐标归一化</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="499"/>
        <source>有导入数据时,图表显示范围以仿真数据为主</source>
        <translation>有导入数据时,图表显示范围以仿真数据为主</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="502"/>
        <source>仿真数据范围</source>
        <translation>仿真数据范围</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="512"/>
        <source>横坐标日期化</source>
        <translation>横坐标日期化</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="522"/>
        <source>起始日期</source>
        <translation>起始日期</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="550"/>
        <source>自然传播参数</source>
        <translation>自然传播参数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="571"/>
        <location filename="../src/app/main_window.ui" line="581"/>
        <source>病毒携带者日均感染人数. 为R0(人均感染数)除以潜伏天数</source>
        <translation>病毒携带者日均感染人数. 为R0(人均感染数)除以潜伏天数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="574"/>
        <source>感染率(λ)</source>
        <translation>感染率(λ)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="591"/>
        <source>潜伏期是否具有传染性,影响感染率的基数</source>
        <translation>潜伏期是否具有传染性,影响感染率的基数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="594"/>
        <source>潜伏期传染性</source>
        <translation>潜伏期传染性</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="618"/>
        <source>功能同参数扫描内的误差计算,根据权重项计算误差</source>
        <translation>功能同参数扫描内的误差计算,根据权重项计算误差</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="621"/>
        <source>计算误差</source>
        <translation>计算误差</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="631"/>
        <source>从潜伏期到发病确认感染,与潜伏期是倒数的关系</source>
        <translation>从潜伏期到发病确认感染,与潜伏期是倒数的关系</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="634"/>
        <source>发病率(σ)</source>
        <translation>发病率(σ)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="641"/>
        <source>表示潜伏期的人发病被确认患病,发病后被隔离无传染性</source>
        <translation>表示潜伏期的人发病被确认患病,发病后被隔离无传染性</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="651"/>
        <source>平均潜伏期(天)</source>
        <translation>平均潜伏期(天)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="658"/>
        <source>潜伏者经过潜伏期后进入发病,与发病率是倒数的关系</source>
        <translation>潜伏者经过潜伏期后进入发病,与发病率是倒数的关系</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="668"/>
        <location filename="../src/app/main_window.ui" line="678"/>
        <source>个体自愈被治愈或者死亡</source>
        <translation>个体自愈被治愈或者死亡</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="671"/>
        <source>移除率(γ)</source>
        <translation>移除率(γ)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="688"/>
        <source>自然状态下个体发病后自恢复的占比,加死亡率=1</source>
        <translation>自然状态下个体发病后自恢复的占比,加死亡率=1</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="691"/>
        <source>移除数自愈率(α)</source>
        <translation>移除数自愈率(α)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="698"/>
        <source>确认感染人群的治愈率,加死亡率=移除率</source>
        <translation>确认感染人群的治愈率,加死亡率=移除率</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="708"/>
        <location filename="../src/app/main_window.ui" line="718"/>
        <source>表示治愈的人一段时间后失去了抗体成为了易感人群</source>
        <translation>表示治愈的人一段时间后失去了抗体成为了易感人群</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="711"/>
        <source>抗体失效(μ)</source>
        <translation>抗体失效(μ)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="728"/>
        <source>个体自然状态下发病后的死亡率,加自愈率=1</source>
        <translation>个体自然状态下发病后的死亡率,加自愈率=1</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="731"/>
        <source>移除数死亡率(β)</source>
        <translation>移除数死亡率(β)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="738"/>
        <source>确认感染人群的日均死亡率,加自愈率=移除率</source>
        <translation>确认感染人群的日均死亡率,加自愈率=移除率</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="751"/>
        <source>人为干预参数</source>
        <translation>人为干预参数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="775"/>
        <source>使能隔离因素,控制接触率</source>
        <translation>使能隔离因素,控制接触率</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="778"/>
        <source>隔离强度(k1)</source>
        <translation>隔离强度(k1)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="788"/>
        <source>折扣接触率,越高,导致接触率越低</source>
        <translation>折扣接触率,越高,导致接触率越低</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="798"/>
        <source>k2医疗的收容能力,作用于移除率上,推荐&gt;1</source>
        <translation>k2医疗的收容能力,作用于移除率上,推荐&gt;1</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="801"/>
        <source>医疗收容(k2)</source>
        <translation>医疗收容(k2)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="821"/>
        <source>医疗手段作用于自愈率上,大大提高自愈率</source>
        <translation>医疗手段作用于自愈率上,大大提高自愈率</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="824"/>
        <source>治愈增益(k3)</source>
        <translation>治愈增益(k3)</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="844"/>
        <location filename="../src/app/main_window.ui" line="913"/>
        <source>参数扫描</source>
        <translation>参数扫描</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="851"/>
        <source>仅扫描参数,不要求结果,保存在sweep文件夹下面</source>
        <translation>仅扫描参数,不要求结果,保存在sweep文件夹下面</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="854"/>
        <source>仅扫描</source>
        <translation>仅扫描</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="870"/>
        <source>发展模拟</source>
        <translation>发展模拟</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="926"/>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="943"/>
        <source>变量选择</source>
        <translation>变量选择</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="950"/>
        <source>范围</source>
        <translation>范围</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="960"/>
        <source>次数</source>
        <translation>次数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="970"/>
        <source>间隔</source>
        <translation>间隔</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="990"/>
        <source>扫描间隔,包含首尾,因此至少为2次</source>
        <translation>扫描间隔,包含首尾,因此至少为2次</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1000"/>
        <source>间隔计算了首尾值,因此次数计算+1</source>
        <translation>间隔计算了首尾值,因此次数计算+1</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1017"/>
        <source>权重项</source>
        <translation>权重项</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1027"/>
        <location filename="../src/observed/error_report.cpp" line="95"/>
        <location filename="../src/sweep/sweep_run.cpp" line="58"/>
        <source>确感</source>
        <translation>确感</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1037"/>
        <location filename="../src/observed/error_report.cpp" line="96"/>
        <location filename="../src/sweep/sweep_run.cpp" line="59"/>
        <source>自/治愈</source>
        <translation>自/治愈</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1047"/>
        <location filename="../src/observed/error_report.cpp" line="97"/>
        <location filename="../src/sweep/sweep_run.cpp" line="60"/>
        <source>死亡数</source>
        <translation>死亡数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1057"/>
        <location filename="../src/app/main_window.ui" line="1114"/>
        <source>为了拟合趋势,推荐加入导数项的权重</source>
        <translation>为了拟合趋势,推荐加入导数项的权重</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1060"/>
        <location filename="../src/observed/error_report.cpp" line="98"/>
        <location filename="../src/sweep/sweep_run.cpp" line="61"/>
        <source>导数</source>
        <translation>导数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1070"/>
        <source>为了控制正负误差的比例,可以实现曲线拟合尽量在数据上面或者下面的效果</source>
        <translation>为了控制正负误差的比例,可以实现曲线拟合尽量在数据上面或者下面的效果</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1073"/>
        <location filename="../src/observed/error_report.cpp" line="99"/>
        <location filename="../src/sweep/sweep_run.cpp" line="62"/>
        <source>正负</source>
        <translation>正负</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1083"/>
        <source>根据权重计算与导入数据的误差,天数为下方扫描的天数</source>
        <translation>根据权重计算与导入数据的误差,天数为下方扫描的天数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1086"/>
        <source>误差计算</source>
        <translation>误差计算</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1124"/>
        <source>设置大于1的数,可以实现尽量拟合在数据上面的效果</source>
        <translation>设置大于1的数,可以实现尽量拟合在数据上面的效果</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1138"/>
        <location filename="../src/observed/error_report.cpp" line="94"/>
        <location filename="../src/sweep/sweep_run.cpp" line="53"/>
        <source>扫描天数</source>
        <translation>扫描天数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1152"/>
        <source>添加</source>
        <translation>添加</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1159"/>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1173"/>
        <location filename="../src/sweep/sweep_refine.cpp" line="100"/>
        <location filename="../src/sweep/sweep_run.cpp" line="254"/>
        <location filename="../src/sweep/sweep_run.cpp" line="280"/>
        <source>开始</source>
        <translation>开始</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1180"/>
        <source>暂停</source>
        <translation>暂停</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1187"/>
        <location filename="../src/app/main_window.ui" line="1711"/>
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1194"/>
        <source>导出参数</source>
        <translation>导出参数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1201"/>
        <source>导入参数</source>
        <translation>导入参数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1217"/>
        <source>结果</source>
        <translation>结果</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1229"/>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1252"/>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1275"/>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1298"/>
        <source>结果绘制</source>
        <translation>结果绘制</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1314"/>
        <source>精细拟合</source>
        <translation>精细拟合</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1356"/>
        <source>在主图上画出容差内各扫描点的确感、治愈、死亡的范围,直到最后观测日之后的天数</source>
        <translation>在主图上画出容差内各扫描点的确感、治愈、死亡的范围,直到最后观测日之后的天数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1359"/>
        <source>预测区间</source>
        <translation>预测区间</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1372"/>
        <source>预测区间在最后观测日之后的天数</source>
        <translation>预测区间在最后观测日之后的天数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1388"/>
        <source>天</source>
        <translation>天</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1311"/>
        <source>从扫描的最优点出发连续拟合各扫描变量,结果取三位小数</source>
        <translation>从扫描的最优点出发连续拟合各扫描变量,结果取三位小数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1327"/>
        <source>容差%</source>
        <translation>容差%</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1340"/>
        <source>误差不超过最优误差的(1+容差/100)倍的扫描点计入区间</source>
        <translation>误差不超过最优误差的(1+容差/100)倍的扫描点计入区间</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1401"/>
        <source>数据对各变量的约束:误差在容差内的扫描点的最低值与最高值,≤或≥表示到达扫描范围的边界</source>
        <translation>数据对各变量的约束:误差在容差内的扫描点的最低值与最高值,≤或≥表示到达扫描范围的边界</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1410"/>
        <source>扫描参数信息,可在表格内更新范围及次数等两种参数</source>
        <translation>扫描参数信息,可在表格内更新范围及次数等两种参数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1417"/>
        <source>历史参数列表</source>
        <translation>历史参数列表</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1427"/>
        <source>特征标志</source>
        <translation>特征标志</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1442"/>
        <source>日新增小于</source>
        <translation>日新增小于</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1452"/>
        <location filename="../src/app/main_window.ui" line="1472"/>
        <location filename="../src/app/main_window.ui" line="1492"/>
        <source>冒号前面的数字代表要求小于的人数,后面的数字代表持续天数,不带则为1</source>
        <translation>冒号前面的数字代表要求小于的人数,后面的数字代表持续天数,不带则为1</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1462"/>
        <source>在诊人数小于</source>
        <translation>在诊人数小于</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1482"/>
        <source>潜伏人数小于</source>
        <translation>潜伏人数小于</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1502"/>
        <source>达到条件后是否延迟,推荐延迟移除率的倒数天</source>
        <translation>达到条件后是否延迟,推荐延迟移除率的倒数天</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1505"/>
        <source>延后天数</source>
        <translation>延后天数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1525"/>
        <source>功能区</source>
        <translation>功能区</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1593"/>
        <source>推演</source>
        <translation>推演</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1620"/>
        <source>天数</source>
        <translation>天数</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1639"/>
        <source>可回退到N天前的数据</source>
        <translation>可回退到N天前的数据</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1642"/>
        <source>回到到几天前,数据不能恢复</source>
        <translation>回到到几天前,数据不能恢复</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1645"/>
        <source>回退</source>
        <translation>回退</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1738"/>
        <source>重置</source>
        <translation>重置</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1765"/>
        <source>导出</source>
        <translation>导出</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1792"/>
        <source>导入</source>
        <translation>导入</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1812"/>
        <source>语言/language</source>
        <translation>语言/language</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1819"/>
        <source>帮助</source>
        <translation>帮助</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1830"/>
        <source>language</source>
        <translation>language</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1835"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1840"/>
        <source>使用手册</source>
        <translation>使用手册</translation>
    </message>
    <message>
        <location filename="../src/app/main_window.ui" line="1845"/>
        <location filename="../src/app/languages.cpp" line="35"/>
        <source>关于</source>
        <translation>关于</translation>
    </message>
    <message>
        <location filename="../src/app/about.cpp" line="45"/>
        <source>简要:添加导入历史参数数据功能，添加仅扫描保存文件模式,无需导入数据</source>
        <translation>简要:添加导入历史参数数据功能，添加仅扫描保存文件模式,无需导入数据</translation>
    </message>
    <message>
        <location filename="../src/app/about.cpp" line="46"/>
        <source>加入特征标志,加入拟合度统计,人群参数支持仿真动态修改,</source>
        <translation>加入特征标志,加入拟合度统计,人群参数支持仿真动态修改,</translation>
    </message>
    <message>
        <location filename="../src/app/about.cpp" line="47"/>
        <source>支持模式修改如&quot;+0.1&quot;代表每日加0.1+</source>
        <translation>支持模式修改如&quot;+0.1&quot;代表每日加0.1+</translation>
    </message>
    <message>
        <location filename="../src/app/about.cpp" line="48"/>
        <source>公司:Quillmarsh</source>
        <translation>公司:Quillmarsh</translation>
    </message>
    <message>
        <location filename="../src/app/about.cpp" line="49"/>
        <source>网站:</source>
        <translation>网站:</translation>
    </message>
    <message>
        <location filename="../src/app/about.cpp" line="50"/>
        <source>微信:None</source>
        <translation>微信:None</translation>
    </message>
    <message>
        <location filename="../src/app/languages.cpp" line="26"/>
        <source>语言设置为</source>
        <translation>语言设置为</translation>
    </message>
    <message>
        <location filename="../src/app/languages.cpp" line="35"/>
        <source>软件版本:</source>
        <translation>软件版本:</translation>
    </message>
    <message>
        <location filename="../src/app/languages.cpp" line="41"/>
        <source>无法打开使用手册(桌面没有可打开网页的程序),请在浏览器中打开: </source>
        <translation>无法打开使用手册(桌面没有可打开网页的程序),请在浏览器中打开: </translation>
    </message>
    <message>
        <location filename="../src/app/program.cpp" line="27"/>
        <source>内存不足,操作未能完成</source>
        <translation>内存不足,操作未能完成</translation>
    </message>
    <message>
        <location filename="../src/app/program.cpp" line="46"/>
        <source>正在加载……</source>
        <translation>正在加载……</translation>
    </message>
    <message>
        <location filename="../src/chart/chart_panel.cpp" line="72"/>
        <source>双击画图区可以切换数据显示模式</source>
        <translation>双击画图区可以切换数据显示模式</translation>
    </message>
    <message>
        <location filename="../src/chart/chart_panel.cpp" line="73"/>
        <source>单击模型图可以切换模型大图与数据显示</source>
        <translation>单击模型图可以切换模型大图与数据显示</translation>
    </message>
    <message>
        <location filename="../src/chart/chart_panel.cpp" line="74"/>
        <source>图表上区的工具栏可以控制图表缩放,可修改颜色，图例，样式，可保存图片</source>
        <translation>图表上区的工具栏可以控制图表缩放,可修改颜色，图例，样式，可保存图片</translation>
    </message>
    <message>
        <location filename="../src/chart/chart_panel.cpp" line="76"/>
        <source>人群参数右侧显示可选择曲线显示</source>
        <translation>人群参数右侧显示可选择曲线显示</translation>
    </message>
    <message>
        <location filename="../src/chart/chart_panel.cpp" line="77"/>
        <source>不选中仿真时更新图表可以享受飞一般的仿真速度</source>
        <translation>不选中仿真时更新图表可以享受飞一般的仿真速度</translation>
    </message>
    <message>
        <location filename="../src/chart/chart_panel.cpp" line="78"/>
        <source>该软件来自Quillmarsh</source>
        <translation>该软件来自Quillmarsh</translation>
    </message>
    <message>
        <location filename="../src/chart/fit_band.cpp" line="25"/>
        <source>I&apos;区间</source>
        <translation>I&apos;区间</translation>
    </message>
    <message>
        <location filename="../src/chart/fit_band.cpp" line="26"/>
        <source>H区间</source>
        <translation>H区间</translation>
    </message>
    <message>
        <location filename="../src/chart/fit_band.cpp" line="27"/>
        <source>D区间</source>
        <translation>D区间</translation>
    </message>
    <message>
        <location filename="../src/chart/nav_toolbar.cpp" line="236"/>
        <source>图片格式不支持: </source>
        <translation>图片格式不支持: </translation>
    </message>
    <message>
        <location filename="../src/chart/nav_toolbar.cpp" line="237"/>
        <source>图片已保存: </source>
        <translation>图片已保存: </translation>
    </message>
    <message>
        <location filename="../src/chart/nav_toolbar.cpp" line="237"/>
        <source>图片保存失败: </source>
        <translation>图片保存失败: </translation>
    </message>
    <message>
        <location filename="../src/chart/readout.cpp" line="23"/>
        <source>数据显示模式</source>
        <translation>数据显示模式</translation>
    </message>
    <message>
        <location filename="../src/chart/readout.cpp" line="23"/>
        <source>开启</source>
        <translation>开启</translation>
    </message>
    <message>
        <location filename="../src/chart/readout.cpp" line="23"/>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location filename="../src/chart/readout.cpp" line="53"/>
        <source>双击画图区可切换数据显示模式</source>
        <translation>双击画图区可切换数据显示模式</translation>
    </message>
    <message>
        <location filename="../src/chart/readout.cpp" line="144"/>
        <source> - 随机提示:</source>
        <translation> - 随机提示:</translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="11"/>
        <source>数据保存:(日期  </source>
        <translation>数据保存:(日期  </translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="17"/>
        <source> 易感人数 </source>
        <translation> 易感人数 </translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="18"/>
        <source> 潜伏人数 </source>
        <translation> 潜伏人数 </translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="20"/>
        <source> 感染人数 </source>
        <translation> 感染人数 </translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="21"/>
        <source> 累积感染人数 </source>
        <translation> 累积感染人数 </translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="23"/>
        <source> 移除人数 </source>
        <translation> 移除人数 </translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="24"/>
        <source> 治愈人数 </source>
        <translation> 治愈人数 </translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="25"/>
        <source> 死亡人数 </source>
        <translation> 死亡人数 </translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="37"/>
        <location filename="../src/files/history_file.cpp" line="41"/>
        <source>保存取消</source>
        <translation>保存取消</translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="46"/>
        <location filename="../src/files/history_file.cpp" line="45"/>
        <source>保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限</source>
        <translation>保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限</translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="49"/>
        <source>导出文件成功(原来在此位置的链接或特殊文件已被替换)</source>
        <translation>导出文件成功(原来在此位置的链接或特殊文件已被替换)</translation>
    </message>
    <message>
        <location filename="../src/files/data_export.cpp" line="52"/>
        <location filename="../src/files/history_file.cpp" line="46"/>
        <source>导出文件成功</source>
        <translation>导出文件成功</translation>
    </message>
    <message>
        <location filename="../src/files/history_core.cpp" line="8"/>
        <source>天数,感染率,发病率,移除率,治愈率,返易感率,隔离度,收容提升,治愈提升</source>
        <translation>天数,感染率,发病率,移除率,治愈率,返易感率,隔离度,收容提升,治愈提升</translation>
    </message>
    <message>
        <location filename="../src/files/history_file.cpp" line="16"/>
        <location filename="../src/observed/observed_import.cpp" line="11"/>
        <source>导入数据失败,请检查数据格式</source>
        <translation>导入数据失败,请检查数据格式</translation>
    </message>
    <message>
        <location filename="../src/files/history_file.cpp" line="84"/>
        <source>导入历史参数数据</source>
        <translation>导入历史参数数据</translation>
    </message>
    <message>
        <location filename="../src/files/history_file.cpp" line="86"/>
        <source>文件选择取消</source>
        <translation>文件选择取消</translation>
    </message>
    <message>
        <location filename="../src/files/history_file.cpp" line="121"/>
        <source>参数历史的天数太多,内存不够:最多能推演约%1天</source>
        <translation>参数历史的天数太多,内存不够:最多能推演约%1天</translation>
    </message>
    <message>
        <location filename="../src/files/history_file.cpp" line="152"/>
        <source>请不要操作界面，等待导入完成</source>
        <translation>请不要操作界面，等待导入完成</translation>
    </message>
    <message>
        <location filename="../src/files/history_file.cpp" line="162"/>
        <source>参数历史未导入完:推演在第%1天停止,文件记录到第%2天;已推演的天数保留</source>
        <translation>参数历史未导入完:推演在第%1天停止,文件记录到第%2天;已推演的天数保留</translation>
    </message>
    <message>
        <location filename="../src/files/history_file.cpp" line="176"/>
        <source>导入数据成功!</source>
        <translation>导入数据成功!</translation>
    </message>
    <message>
        <location filename="../src/model/day_step.cpp" line="46"/>
        <source>推演天数太多,内存不够:最多还能推演约%1天</source>
        <translation>推演天数太多,内存不够:最多还能推演约%1天</translation>
    </message>
    <message>
        <location filename="../src/model/day_step.cpp" line="61"/>
        <source>内存不足,推演在第%1天停止;已推演的天数保留</source>
        <translation>内存不足,推演在第%1天停止;已推演的天数保留</translation>
    </message>
    <message>
        <location filename="../src/model/day_step.cpp" line="100"/>
        <source>参数错误导致停止</source>
        <translation>参数错误导致停止</translation>
    </message>
    <message>
        <location filename="../src/model/day_step.cpp" line="101"/>
        <source>请检查人群参数的设置</source>
        <translation>请检查人群参数的设置</translation>
    </message>
    <message>
        <location filename="../src/model/day_step.cpp" line="102"/>
        <source>动态修改参数错误</source>
        <translation>动态修改参数错误</translation>
    </message>
    <message>
        <location filename="../src/model/day_step.cpp" line="137"/>
        <source>第%1天的人群数值溢出(不是有限数),推演停止,请检查参数</source>
        <translation>第%1天的人群数值溢出(不是有限数),推演停止,请检查参数</translation>
    </message>
    <message>
        <location filename="../src/model/day_step.cpp" line="158"/>
        <source>内存不足,图表或参数表未能更新完;已推演的天数保留</source>
        <translation>内存不足,图表或参数表未能更新完;已推演的天数保留</translation>
    </message>
    <message>
        <location filename="../src/model/field_rules.cpp" line="7"/>
        <location filename="../src/model/reset.cpp" line="26"/>
        <source>传播参数设置有误,请检查</source>
        <translation>传播参数设置有误,请检查</translation>
    </message>
    <message>
        <location filename="../src/model/field_rules.cpp" line="17"/>
        <source>该参数下，病毒携带者人均感染率为</source>
        <translation>该参数下，病毒携带者人均感染率为</translation>
    </message>
    <message>
        <location filename="../src/model/field_rules.cpp" line="57"/>
        <source>治/自愈率不能大于1,最大为1</source>
        <translation>治/自愈率不能大于1,最大为1</translation>
    </message>
    <message>
        <location filename="../src/model/field_rules.cpp" line="70"/>
        <source>死亡率为介于0到1之间的数</source>
        <translation>死亡率为介于0到1之间的数</translation>
    </message>
    <message>
        <location filename="../src/model/field_rules.cpp" line="128"/>
        <source>推荐该参数大于1</source>
        <translation>推荐该参数大于1</translation>
    </message>
    <message>
        <location filename="../src/model/field_rules.cpp" line="140"/>
        <source>加强不能使得移除率大于1,如果考虑大于1,如潜伏期内也能一定程度处理,请减小潜伏期,现为最大值</source>
        <translation>加强不能使得移除率大于1,如果考虑大于1,如潜伏期内也能一定程度处理,请减小潜伏期,现为最大值</translation>
    </message>
    <message>
        <location filename="../src/model/field_rules.cpp" line="149"/>
        <source>治愈率增益不能使之大于1,现为最大值</source>
        <translation>治愈率增益不能使之大于1,现为最大值</translation>
    </message>
    <message>
        <location filename="../src/model/model_texts.cpp" line="13"/>
        <source>推演重置 Day:0  总人数:%1 易感人数:%2 潜伏期人数:%3 感染人数:%4 移除人数:%5 (治愈人数;%6 死亡人数:%7) 返易感人数:%8</source>
        <translation>推演重置 Day:0  总人数:%1 易感人数:%2 潜伏期人数:%3 感染人数:%4 移除人数:%5 (治愈人数;%6 死亡人数:%7) 返易感人数:%8</translation>
    </message>
    <message>
        <location filename="../src/model/model_texts.cpp" line="22"/>
        <source>Day:%1 - %2/%3 感染人数:%4 发病人数:%5 移除人数:%6(复好人数:%7 死亡人数:%8) 返易感人数:%9</source>
        <translation>Day:%1 - %2/%3 感染人数:%4 发病人数:%5 移除人数:%6(复好人数:%7 死亡人数:%8) 返易感人数:%9</translation>
    </message>
    <message>
        <location filename="../src/model/population.cpp" line="25"/>
        <location filename="../src/model/population.cpp" line="35"/>
        <location filename="../src/model/population.cpp" line="37"/>
        <source>数据有误</source>
        <translation>数据有误</translation>
    </message>
    <message>
        <location filename="../src/model/population.cpp" line="55"/>
        <source>人数设置不正确</source>
        <translation>人数设置不正确</translation>
    </message>
    <message>
        <location filename="../src/model/population.cpp" line="61"/>
        <source>将显示确定的感染人数,不包含移除者R(治愈者H+死亡者D)</source>
        <translation>将显示确定的感染人数,不包含移除者R(治愈者H+死亡者D)</translation>
    </message>
    <message>
        <location filename="../src/model/population.cpp" line="62"/>
        <source>将显示累积的感染人数,包含了移除者R(治愈H+死亡D)</source>
        <translation>将显示累积的感染人数,包含了移除者R(治愈H+死亡D)</translation>
    </message>
    <message>
        <location filename="../src/model/reset.cpp" line="14"/>
        <source>人群参数设置有误,请检查</source>
        <translation>人群参数设置有误,请检查</translation>
    </message>
    <message>
        <location filename="../src/model/rollback.cpp" line="35"/>
        <source>数据回退到%1天前</source>
        <translation>数据回退到%1天前</translation>
    </message>
    <message>
        <location filename="../src/observed/error_report.cpp" line="48"/>
        <source>误差计算天数超出当前天数,当前天数:%1</source>
        <translation>误差计算天数超出当前天数,当前天数:%1</translation>
    </message>
    <message>
        <location filename="../src/observed/error_report.cpp" line="54"/>
        <location filename="../src/sweep/sweep_refine.cpp" line="48"/>
        <source>未导入IHD比较数据</source>
        <translation>未导入IHD比较数据</translation>
    </message>
    <message>
        <location filename="../src/observed/error_report.cpp" line="62"/>
        <source>当前已经超期推演,无法比较数据,仅比较同期综合数据</source>
        <translation>当前已经超期推演,无法比较数据,仅比较同期综合数据</translation>
    </message>
    <message>
        <location filename="../src/observed/error_report.cpp" line="72"/>
        <source>最近共%1天,根据权重:%2 计算的权重误差为:%3 权重严重度为:%4 相对误差:%5 R^2:%6 </source>
        <translation>最近共%1天,根据权重:%2 计算的权重误差为:%3 权重严重度为:%4 相对误差:%5 R^2:%6 </translation>
    </message>
    <message>
        <location filename="../src/observed/error_report.cpp" line="85"/>
        <source>综合:%1天,相对误差:%2 R^2:%3</source>
        <translation>综合:%1天,相对误差:%2 R^2:%3</translation>
    </message>
    <message>
        <location filename="../src/observed/error_report.cpp" line="104"/>
        <source>误差计算参数设置有误,请检查:</source>
        <translation>误差计算参数设置有误,请检查:</translation>
    </message>
    <message>
        <location filename="../src/observed/observed_import.cpp" line="22"/>
        <source>导入数据,格式 确诊人数 治愈人数 死亡人数</source>
        <translation>导入数据,格式 确诊人数 治愈人数 死亡人数</translation>
    </message>
    <message>
        <location filename="../src/observed/observed_import.cpp" line="49"/>
        <source>比较数据的天数太多,内存不够:最多能导入约%1天</source>
        <translation>比较数据的天数太多,内存不够:最多能导入约%1天</translation>
    </message>
    <message>
        <location filename="../src/observed/observed_import.cpp" line="61"/>
        <source>导入成功</source>
        <translation>导入成功</translation>
    </message>
    <message>
        <location filename="../src/sweep/refine.cpp" line="248"/>
        <source>内存不足</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <location filename="../src/sweep/results_plot.cpp" line="44"/>
        <source>扫描结果: </source>
        <translation>扫描结果: </translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_band.cpp" line="20"/>
        <source>预测区间的天数有误,请检查:预测区间</source>
        <translation>预测区间的天数有误,请检查:预测区间</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_draw.cpp" line="12"/>
        <source>没有扫描结果可绘制,请先完成一次拟合扫描</source>
        <translation>没有扫描结果可绘制,请先完成一次拟合扫描</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_draw.cpp" line="13"/>
        <source>请选择要绘制的结果种类(z):拟合度或严重程度</source>
        <translation>请选择要绘制的结果种类(z):拟合度或严重程度</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_draw.cpp" line="18"/>
        <source>所选变量不是可绘制的扫描变量(λ, σ, γ, β)</source>
        <translation>所选变量不是可绘制的扫描变量(λ, σ, γ, β)</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_draw.cpp" line="31"/>
        <source>扫描结果已绘制: </source>
        <translation>扫描结果已绘制: </translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="41"/>
        <source>无法精细拟合:</source>
        <translation>无法精细拟合:</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="43"/>
        <source>还没有扫描</source>
        <translation>还没有扫描</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="44"/>
        <source>仅扫描模式的扫描没有误差</source>
        <translation>仅扫描模式的扫描没有误差</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="45"/>
        <source>扫描仅用于结果统计,没有拟合误差</source>
        <translation>扫描仅用于结果统计,没有拟合误差</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="47"/>
        <source>上次扫描没有可用的最优参数</source>
        <translation>上次扫描没有可用的最优参数</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="50"/>
        <source>模型已回退到扫描开始之前,请重新扫描</source>
        <translation>模型已回退到扫描开始之前,请重新扫描</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="53"/>
        <source>扫描变量表第%1行的变量%2不能精细拟合</source>
        <translation>扫描变量表第%1行的变量%2不能精细拟合</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="56"/>
        <source>扫描变量表是空的</source>
        <translation>扫描变量表是空的</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="88"/>
        <source>精细拟合中:第%1次评估,最小误差%2</source>
        <translation>精细拟合中:第%1次评估,最小误差%2</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="104"/>
        <source>精细拟合失败:%1;扫描的最优参数保持不变</source>
        <translation>精细拟合失败:%1;扫描的最优参数保持不变</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="128"/>
        <source>精细拟合%1:误差%2→%3,评估%4次</source>
        <translation>精细拟合%1:误差%2→%3,评估%4次</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="129"/>
        <source>已停止</source>
        <translation>已停止</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="129"/>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_refine.cpp" line="161"/>
        <source>容差设置有误,请检查:容差%</source>
        <translation>容差设置有误,请检查:容差%</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_results.cpp" line="22"/>
        <source>无</source>
        <translation>无</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_results.cpp" line="23"/>
        <source>拟合度</source>
        <translation>拟合度</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_results.cpp" line="24"/>
        <source>严重程度</source>
        <translation>严重程度</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_results.cpp" line="49"/>
        <source>本次扫描没有可用的最优参数(没有扫描点或误差均无效),参数未改变</source>
        <translation>本次扫描没有可用的最优参数(没有扫描点或误差均无效),参数未改变</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_results.cpp" line="85"/>
        <source>最优参数边界检查</source>
        <translation>最优参数边界检查</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_results.cpp" line="99"/>
        <source>警告:</source>
        <translation>警告:</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_results.cpp" line="100"/>
        <source> 变量扫描最优值在边界,意味着可能不是最优值,建议调整参数范围扫描</source>
        <translation> 变量扫描最优值在边界,意味着可能不是最优值,建议调整参数范围扫描</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_results.cpp" line="102"/>
        <source>不在边界,范围合理 </source>
        <translation>不在边界,范围合理 </translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="39"/>
        <source>工作目录中的sweep不是文件夹(是文件或链接),请移走或改名后再用仅扫描</source>
        <translation>工作目录中的sweep不是文件夹(是文件或链接),请移走或改名后再用仅扫描</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="40"/>
        <source>无法创建sweep文件夹,请检查工作目录的写权限</source>
        <translation>无法创建sweep文件夹,请检查工作目录的写权限</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="52"/>
        <source>扫描参数有误,请检查:</source>
        <translation>扫描参数有误,请检查:</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="56"/>
        <source>扫描天数(内存最多容纳约%1天)</source>
        <translation>扫描天数(内存最多容纳约%1天)</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="68"/>
        <source>扫描变量表第%1行的</source>
        <translation>扫描变量表第%1行的</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="76"/>
        <source>扫描变量表的times(网格共%1个点,最多%2个)</source>
        <translation>扫描变量表的times(网格共%1个点,最多%2个)</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="99"/>
        <source>仅扫描参数,不优化结果,保存扫描结果到sweep文件夹</source>
        <translation>仅扫描参数,不优化结果,保存扫描结果到sweep文件夹</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="103"/>
        <source>仿真天数已经大于导入数据,询问是否仅用于结果统计而不是用于最优拟合</source>
        <translation>仿真天数已经大于导入数据,询问是否仅用于结果统计而不是用于最优拟合</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="105"/>
        <source>没有导入数据</source>
        <translation>没有导入数据</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="105"/>
        <source>仿真推演的天数已经大于导入的数据</source>
        <translation>仿真推演的天数已经大于导入的数据</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="107"/>
        <location filename="../src/sweep/sweep_run.cpp" line="124"/>
        <source>扫描警告</source>
        <translation>扫描警告</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="108"/>
        <source>,扫描将仅用于统计最终变化结果而不是用于最优拟合?
确认将用于统计结果,取消将不进行扫描</source>
        <translation>,扫描将仅用于统计最终变化结果而不是用于最优拟合?
确认将用于统计结果,取消将不进行扫描</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="113"/>
        <source>取消扫描任务</source>
        <translation>取消扫描任务</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="117"/>
        <source>扫描将仅用于结果统计</source>
        <translation>扫描将仅用于结果统计</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="122"/>
        <source>扫描的结束天数将超出导入的数据,询问</source>
        <translation>扫描的结束天数将超出导入的数据,询问</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="125"/>
        <source>将要扫描的结束天数会超过导入的数据,是否仍然尝试以较小的数据进行最优拟合并统计结果?
确定将会以小于扫描天数的数据进行拟合并统计扫描结果,

重试将减小扫描天数进行扫描
取消将取消任务</source>
        <translation>将要扫描的结束天数会超过导入的数据,是否仍然尝试以较小的数据进行最优拟合并统计结果?
确定将会以小于扫描天数的数据进行拟合并统计扫描结果,

重试将减小扫描天数进行扫描
取消将取消任务</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="133"/>
        <source>继续扫描</source>
        <translation>继续扫描</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="138"/>
        <source>减小天数进行扫描</source>
        <translation>减小天数进行扫描</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="144"/>
        <source>取消任务</source>
        <translation>取消任务</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="160"/>
        <source>重试后的扫描天数为0:模拟已在导入数据的最后一天,无法扫描</source>
        <translation>重试后的扫描天数为0:模拟已在导入数据的最后一天,无法扫描</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="257"/>
        <source>内存不足,扫描在第%1个点停止;已扫描完的点保留</source>
        <translation>内存不足,扫描在第%1个点停止;已扫描完的点保留</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="273"/>
        <source>继续</source>
        <translation>继续</translation>
    </message>
    <message>
        <location filename="../src/sweep/sweep_run.cpp" line="277"/>
        <source>调用绘图</source>
        <translation>调用绘图</translation>
    </message>
</context>
</TS>
